#pragma once
// The frames of the game's main menu: the menu's own widget file, the notice shown on the first
// arrival there and the game-mode selection it lays over itself, with their English texts and the
// labels of the run map's ready button.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

// The main menu's widget tree: "Main Menu Content" with its vignettes, its logo "Logo" (a
// DskMainMenuLogoWidget) and its buttons.
inline constexpr const char* kMainMenuFrame = "frames\\main_menu\\main_menu.vyr";
// The first-arrival notice, for the normal and the large text interface: "buttons/exit" closes it,
// "buttons/discord" opens the community page.
inline constexpr const char* kDisclaimerFrame = "frames\\misc\\disclaimer_ea.proto_frm";
inline constexpr const char* kDisclaimerFrameLarge = "frames\\misc\\disclaimer_ea_big.proto_frm";

// The main menu's looping background, in the movies package: a dusk sky whose sun glows and whose
// clouds drift, its last frame leading back into its first.
inline constexpr const char* kMainMenuVideo = "main_menu_loop.ogv";
std::vector<uint8_t> BuildMainMenuVideo();

// The game-mode selection: its dimmed background, its layout with the back button, and the card of
// a mode and of a locked mode.
inline constexpr const char* kGameModeBackgroundFrame = "frames\\main_menu\\game_mode_gui_background.vyr";
inline constexpr const char* kGameModeLayoutFrame = "frames\\main_menu\\game_mode_gui_layout.vyr";
inline constexpr const char* kGameModeLayoutFrameLarge = "frames\\main_menu\\game_mode_gui_layout_big.vyr";
inline constexpr const char* kGameModeCardFrame = "frames\\main_menu\\game_mode_widget.vyr";
inline constexpr const char* kGameModeLockedCardFrame = "frames\\main_menu\\game_mode_widget_disabled.vyr";
// In "textures\\dsk_gui.tex": the pictures of the standard and the endless game, and the mark
// beside a card's title.
inline constexpr uint32_t kStandardModeSprite = 744, kEndlessModeSprite = 745, kGameModeTitleDecorSprite = 746;
// A card's size.
inline constexpr float kGameModeCardWidth = 300, kGameModeCardHeight = 460;

bool BuildMainMenuFrame(std::vector<uint8_t>& out);
bool BuildGameModeBackground(std::vector<uint8_t>& out);
// The large variant has room for the large fonts.
bool BuildGameModeLayout(bool large, std::vector<uint8_t>& out);
bool BuildGameModeCard(bool locked, std::vector<uint8_t>& out);
// Adds the game-mode pictures to the interface atlas's art.
void AddGameModeArt(std::map<uint32_t, SpriteArt>& art);
bool BuildDisclaimerFrame(bool large, std::vector<uint8_t>& out);
// The string ids the frames and the ready button show, with their English texts.
std::string DskMenuTexts();
// Writes the frames (and the notice's large variant) below `dskFolder`.
bool BuildDskMenuFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
