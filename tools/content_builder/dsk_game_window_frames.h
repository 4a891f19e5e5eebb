#pragma once
// The game's small modal windows: the question box, the wait-then-confirm popup of a hero change
// and the solo-start popup of the run map, each for the normal and the large text interface, with
// their English texts.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

// "Bottom" holding "Ok" and "Cancel", and "Description".
inline constexpr const char* kDskMessageBoxFrame = "frames\\message_box.proto_frm";
// "Text", "Spinner" and "Button".
inline constexpr const char* kAcknowledgePopupFrame = "frames\\character_change\\popup.proto_frm";
// "wnd_btn_ok" and "wnd_btn_cancel": start alone, or open the lobby to others and start.
inline constexpr const char* kSoloStartFrame = "frames\\lobby\\solo_lobby_start.proto_frm";
inline constexpr const char* kSoloOpenAndStartFrame = "frames\\lobby\\solo_lobby_open_and_start.proto_frm";

// The statistics screen's shared background: "Background" with its "Pause menu" button.
inline constexpr const char* kStatisticsBackgroundFrame = "frames\\statistics\\statistics_background.vyr";

// The main menu's logo: "Logo" holding the mark "logo", and the glow played behind it.
inline constexpr const char* kMainMenuLogoFrame = "frames\\main_menu\\main_menu_logo.vyr";
inline constexpr const char* kLogoGlowEffect = "effects\\logo_glow_fx.vyr";

// In "textures\\dsk_gui.tex": the ring of dots the hero-change popup turns while it waits.
inline constexpr uint32_t kWaitSpinnerSprite = 747;
void AddGameWindowArt(std::map<uint32_t, SpriteArt>& art);

bool BuildDskMessageBoxFrame(bool large, std::vector<uint8_t>& out);
bool BuildAcknowledgePopupFrame(bool large, std::vector<uint8_t>& out);
bool BuildSoloStartFrame(bool openAndStart, bool large, std::vector<uint8_t>& out);
bool BuildStatisticsBackground(std::vector<uint8_t>& out);
bool BuildMainMenuLogo(std::vector<uint8_t>& out);
bool BuildLogoGlowEffect(std::vector<uint8_t>& out);
// The string ids the frames show, with their English texts.
std::string DskGameWindowTexts();
// Writes the frames and their "_big" variants below `dskFolder`.
bool BuildDskGameWindowFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
