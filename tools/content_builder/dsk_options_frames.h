#pragma once
// The game's options window for the normal and the large text interface, with its English texts.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

// "Version", "CameraSensitivity" and "Bottom" (holding "Back") in the frame, every other row and the
// three combo placeholders in "Buttons".
inline constexpr const char* kDskOptionsFrame = "frames\\options_menu\\options_menu.proto_frm";

// In "textures\\dsk_gui.tex": the track the game's drawer tiles under a horizontal slider's knob.
inline constexpr uint32_t kSliderTrackSprite = 60;
void AddOptionsArt(std::map<uint32_t, SpriteArt>& art);

bool BuildDskOptionsFrame(bool large, std::vector<uint8_t>& out);
// The string ids the window shows, with their English texts.
std::string DskOptionsTexts();
// Writes the frame and its "_big" variant below `dskFolder`.
bool BuildDskOptionsFrames(const std::string& dskFolder, std::string& error);

}  // namespace Vyr::Content
