#pragma once
// The frames the game-wide overlay opens: the pause menu, the battle error message, and the sample
// tutorials' full frame and contextual popup, each also for the large text interface, with the
// English texts of the first two (the tutorials' own are with the tutorial classes).
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Content {

// The pause menu for the normal and the large text interface.
inline constexpr const char* kPauseMenuFrame = "frames\\pause_menu\\pause_menu.proto_frm";
inline constexpr const char* kPauseMenuFrameLarge = "frames\\pause_menu\\pause_menu_big.proto_frm";
// The battle error message: "lbl" shows the text, "wnd_btn_ok" confirms.
inline constexpr const char* kBattleErrorFrame = "frames\\error_messages\\connection_error_msg.proto_frm";
// The tutorials' content: a full tutorial's frame (its content path is the name without ".proto_frm")
// or a contextual popup's tree, each with its variant for the large text interface.
inline constexpr const char* kTutorialFolder = "frames\\tutorials\\";
inline constexpr const char* kBattleTutorialContent = "frames\\tutorials\\battle";
inline constexpr const char* kBattleTutorialFrame = "frames\\tutorials\\battle.proto_frm";
inline constexpr const char* kBattleTutorialFrameLarge = "frames\\tutorials\\battle_big.proto_frm";
inline constexpr const char* kMonsterFeaturesPopup = "frames\\tutorials\\monster_features.vyr";
inline constexpr const char* kMonsterFeaturesPopupLarge = "frames\\tutorials\\monster_features_big.vyr";
// The two flares that run along a tutorial popup's edge: a looping trail of embers.
inline constexpr const char* kTutorialFlareEffect = "effects\\tutorial_flare.vyr";

bool BuildPauseMenuFrame(bool large, std::vector<uint8_t>& out);
bool BuildBattleErrorFrame(std::vector<uint8_t>& out);
// A full tutorial's frame (title "tutorial_<name>_title", text "tutorial_<name>_text") and a
// contextual popup (text "tutorial_<name>").
bool BuildTutorialFrame(const std::string& name, bool large, std::vector<uint8_t>& out);
bool BuildTutorialPopup(const std::string& name, bool large, std::vector<uint8_t>& out);
bool BuildTutorialFlareEffect(std::vector<uint8_t>& out);
// The string ids the pause menu and the error message show, with their English texts.
std::string DskOverlayTexts();
// Writes the frames below `dskFolder`.
bool BuildDskOverlayFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
