#pragma once
// The pad's button pictures that texts show through the controller entries of the sprite table:
// face buttons, shoulders, triggers, the D-pad, the sticks and the two menu buttons, at the fixed
// sprite ids of the dungeon drawer's GUI atlas.
#include <cstdint>
#include <map>
#include <string>

#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

inline constexpr int kPadGlyphSide = 24;

// Adds one picture per fixed controller sprite; false with `error` when an id is taken already.
bool AddPadGlyphArt(std::map<uint32_t, SpriteArt>& art, std::string& error);

}  // namespace Vyr::Content
