#pragma once
// The co-op selection's join popups (the small one of a custom game or an invited lobby, the larger
// quick-play one with its lobby list), the lobby entry of that list and one hero summary of an entry,
// with their English texts.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Content {

// "wnd_btn_cancel", "play_and_search" and the status "lbl".
inline constexpr const char* kJoinPopupFrame = "frames\\lobby\\join_popup.proto_frm";
// "Cancel", "Play", "Label", "Spinner" and the lobby "List".
inline constexpr const char* kJoinPopupAdvancedFrame = "frames\\lobby\\join_popup_advanced.proto_frm";
// The entry's background button "Join".
inline constexpr const char* kQuickplaySelectorFile = "frames\\lobby\\quickplay_selector.vyr";
// "Class Sprite", "Class", "Floor" and "Torment".
inline constexpr const char* kQuickplaySelectorCharacterFile = "frames\\lobby\\quickplay_selector_character.vyr";

bool BuildJoinPopupFrame(bool advanced, bool large, std::vector<uint8_t>& out);
bool BuildQuickplaySelector(std::vector<uint8_t>& out);
bool BuildQuickplaySelectorCharacter(std::vector<uint8_t>& out);
std::string DskJoinPopupTexts();
// Writes the files and the popups' "_big" variants below `dskFolder`.
bool BuildDskJoinPopupFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
