#pragma once
// The single-player character select screen's files: the floating buttons, the save-slot frame and
// the list item, with the texts they show.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Content {

inline constexpr const char* kCharacterSelectButtons = "frames\\char_sel_scrn_sngl\\mdl_btns_sngl.vyr";
inline constexpr const char* kCharacterSelectFrame = "frames\\char_sel_scrn_sngl\\lft_wnd_sngl.proto_frm";
inline constexpr const char* kCharacterListItem = "frames\\char_sel_scrn_mlt\\char_list_item.vyr";
// The item's size; the list shows nine items with their spacing of 10 before it scrolls.
inline constexpr float kCharacterItemWidth = 440, kCharacterItemHeight = 60;
inline constexpr float kCharacterListHeight = 9 * (kCharacterItemHeight + 10);

// `large`: the "_big" variant of the large interface (the frame's is the same file).
bool BuildCharacterSelectButtons(std::vector<uint8_t>& out, bool large = false);
bool BuildCharacterSelectFrame(std::vector<uint8_t>& out);
// The same frame under another name and title, for the screens that reuse it.
bool BuildCharacterSelectFrameTitled(const char* name, const char* title, std::vector<uint8_t>& out);
bool BuildCharacterListItem(std::vector<uint8_t>& out, bool large = false);
// Writes the three files and their "_big" variants below `dskFolder`.
bool BuildDskCharacterSelectContent(const std::string& dskFolder, std::string& error);
// The screen's texts as string-file statements.
std::string DskCharacterSelectTexts();

}  // namespace Vyr::Content
