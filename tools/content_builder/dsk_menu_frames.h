#pragma once
// The frames of the game's main menu: the menu's own widget file and the notice shown on the first
// arrival there, with their English texts.
#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Content {

// The main menu's widget tree: "Main Menu Content" with its vignettes and buttons.
inline constexpr const char* kMainMenuFrame = "frames\\main_menu\\main_menu.vyr";
// The first-arrival notice, for the normal and the large text interface: "buttons/exit" closes it,
// "buttons/discord" opens the community page.
inline constexpr const char* kDisclaimerFrame = "frames\\misc\\disclaimer_ea.proto_frm";
inline constexpr const char* kDisclaimerFrameLarge = "frames\\misc\\disclaimer_ea_big.proto_frm";

// The main menu's looping background, in the movies package: a dusk sky whose sun glows and whose
// clouds drift, its last frame leading back into its first.
inline constexpr const char* kMainMenuVideo = "main_menu_loop.ogv";
std::vector<uint8_t> BuildMainMenuVideo();

bool BuildMainMenuFrame(std::vector<uint8_t>& out);
bool BuildDisclaimerFrame(bool large, std::vector<uint8_t>& out);
// The string ids the two frames show, with their English texts.
std::string DskMenuTexts();
// Writes both frames (and the notice's large variant) below `dskFolder`.
bool BuildDskMenuFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
