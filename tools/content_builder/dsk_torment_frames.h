#pragma once
// The torment selection window, its list row and the torment screen with its preset ribbons.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Content {

inline constexpr const char* kTormentWindowFrame = "frames\\char_creat\\torments_wnd.proto_frm";
inline constexpr const char* kTormentListItem = "frames\\char_creat\\torment_list_item.vyr";
inline constexpr const char* kTormentScreen = "frames\\char_creat\\torment_modifiers_gui.vyr";
// The window's design size with room for one row; the list row's size.
inline constexpr float kTormentWindowWidth = 1100, kTormentWindowHeight = 346;
inline constexpr float kTormentRowWidth = 956, kTormentRowHeight = 60;

// The window: "Torment group" with the level and the chosen icons, the one-row "TormentList", its
// "Scroll" bar and the "BottomSection" with the point summary and the four buttons.
bool BuildTormentWindowFrame(std::vector<uint8_t>& out);
// One row: "TormentItem" with its hover frame, selection rectangle, icon, name, cost and description.
bool BuildTormentListItem(std::vector<uint8_t>& out);
// The screen: the "InputBlocker" frame and the "TormentRibbons" column of the five preset buttons.
bool BuildTormentScreen(std::vector<uint8_t>& out);
// Writes the three files below `dskFolder`.
bool BuildDskTormentFrames(const std::string& dskFolder, std::string& error);
// Their texts as string-file statements.
std::string DskTormentFrameTexts();

}  // namespace Vyr::Content
