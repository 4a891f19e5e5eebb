#pragma once
// The details panels of the character select screens (single player with its two companion slots,
// co-op) and the companion slot's two layouts, with the texts they show.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Content {

inline constexpr const char* kCharacterDetailsSingle = "frames\\char_sel_scrn_sngl\\rght_wnd_sngl.proto_frm";
inline constexpr const char* kCharacterDetailsMulti = "frames\\char_sel_scrn_mlt\\rght_wnd_mlt.proto_frm";
inline constexpr const char* kCompanionPresentWidget = "frames\\char_sel_scrn_sngl\\companion_present_widget.vyr";
inline constexpr const char* kCompanionLockedWidget = "frames\\char_sel_scrn_sngl\\companion_locked_widget.vyr";
// The panel's size; the single-player panel's companion slots stand at y 560.
inline constexpr float kCharacterDetailsWidth = 500, kCharacterDetailsHeight = 760;

bool BuildCharacterDetailsFrame(bool coop, std::vector<uint8_t>& out);
bool BuildCompanionPresentWidget(std::vector<uint8_t>& out);
bool BuildCompanionLockedWidget(std::vector<uint8_t>& out);
// Writes the four files below `dskFolder`.
bool BuildDskCharacterDetailsContent(const std::string& dskFolder, std::string& error);
std::string DskCharacterDetailsTexts();

}  // namespace Vyr::Content
