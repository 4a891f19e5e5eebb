#pragma once
// The co-op character select screen's files: its floating buttons (quick play and a custom game) and
// its save-slot frame, the prompt shown while the game is out of date, with the texts they show.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Content {

inline constexpr const char* kCoopSelectButtons = "frames\\char_sel_scrn_mlt\\mdl_btns_mlt.vyr";
inline constexpr const char* kCoopSelectFrame = "frames\\char_sel_scrn_mlt\\lft_wnd_mlt.proto_frm";
inline constexpr const char* kOutOfDateFrame = "frames\\char_sel_scrn_mlt\\game_out_of_date_message.proto_frm";

bool BuildCoopSelectButtons(std::vector<uint8_t>& out);
bool BuildCoopSelectFrame(std::vector<uint8_t>& out);
// The out-of-date prompt: a title, the reason, and Quit and Back in a group "Bottom".
bool BuildOutOfDateFrame(bool large, std::vector<uint8_t>& out);
bool BuildDskCoopSelectContent(const std::string& dskFolder, std::string& error);
std::string DskCoopSelectTexts();

}  // namespace Vyr::Content
