#pragma once
// The card list window: its layout file, the settings files of the deck and pile viewers, the two
// pictures it stretches over its body, and the texts it shows.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

inline constexpr const char* kCardsWindowFrame = "frames\\cards\\cards_window.proto_frm";
inline constexpr const char* kCardsWindowSettings = "frames\\cards\\card_window_default_settings.vyr";
inline constexpr const char* kCardsWindowSettingsLarge = "frames\\cards\\card_window_default_settings_big.vyr";
// The settings files of the location actions' card pickers, without their "_big" variants.
inline constexpr const char* kCardPickerSettings[] = {
    "frames\\cards\\card_window_upgrade_card_settings.vyr", "frames\\cards\\card_window_select_card_settings.vyr",
    "frames\\cards\\card_window_remove_card_settings.vyr", "frames\\cards\\card_window_stash_settings.vyr"};
// The window's body and the shadow over its bottom edge, in "textures\\dsk_gui.tex".
inline constexpr uint32_t kCardsWindowBodySprite = 784, kCardsWindowShadowSprite = 785;
// The layout's design size; the settings resize it.
inline constexpr float kCardsWindowWidth = 1650, kCardsWindowHeight = 800;

// Adds the window's pictures to the interface atlas's art.
void AddCardsWindowArt(std::map<uint32_t, SpriteArt>& art);
bool BuildCardsWindowFrame(std::vector<uint8_t>& out);
// The default settings; `large` for the large card interface.
bool BuildCardsWindowSettings(bool large, std::vector<uint8_t>& out);
// A card picker's settings: the default window that completes the pick as soon as one card is chosen.
bool BuildCardPickerSettings(bool large, std::vector<uint8_t>& out);
// Writes the layout, both default settings files and the pickers' settings below `dskFolder`.
bool BuildDskCardsWindowContent(const std::string& dskFolder, std::string& error);
// The window's texts as string-file statements.
std::string DskCardsWindowTexts();

}  // namespace Vyr::Content
