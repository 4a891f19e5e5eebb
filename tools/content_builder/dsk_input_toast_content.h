#pragma once
// The input-changed toast: its English texts, and its art in the dungeon drawer's GUI atlas (the
// backdrop glow, the bar's middle and end caps with their glow, the two device icons).
#include <cstdint>
#include <map>
#include <string>

#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

inline constexpr uint32_t kToastGlowSprite = 752, kToastBarSprite = 754, kToastLeftCapSprite = 1192,
                          kToastRightCapSprite = 1193, kToastLeftCapGlowSprite = 1194, kToastRightCapGlowSprite = 1195,
                          kToastGamepadSprite = 1072, kToastMouseSprite = 1073;

std::string DskInputToastTexts();
void AddInputToastArt(std::map<uint32_t, SpriteArt>& art);

}  // namespace Vyr::Content
