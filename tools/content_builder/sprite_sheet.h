#pragma once
// Drawn sprites packed into one texture and written as the engine's texture files: the ".tex"
// descriptor, the 32-bit TGA and the binary sprite table.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "tools/content_builder/canvas.h"
#include "tools/content_builder/content_parts.h"

namespace Vyr::Content {

// One sprite: its size, hot spot and how it is drawn into a canvas of that size.
struct SpriteArt {
  int width = 8, height = 8;
  int hotX = -1, hotY = -1;  // -1: the centre
  std::function<void(Canvas&)> draw;
  // The record's size is the art's times this: large pictures stored at a lower resolution.
  int drawnScale = 1;
  // Non-zero: the sprite shares the art of that id and has none of its own.
  uint32_t sameAs = 0;
  // The hot spot as given, also outside the sprite (negative): sprites placed from a fixed point.
  bool exactHot = false;
};

// Packs the sprites row by row into an image `width` pixels wide, as high as the smallest power of
// two from 64 up that holds them, and writes sprite ids 0 to recordCount - 1. Sprite 0 covers the
// whole image; an id without art of its own takes the art stored under `placeholderKey`, and fails
// the build when there is none.
bool BuildSpriteSheet(const std::map<uint32_t, SpriteArt>& art, uint32_t width, uint32_t recordCount,
                      uint32_t placeholderKey, const std::string& imageName, const std::string& tableName,
                      AtlasFiles& out, std::string& error);

// A texture of one picture: the descriptor names the image only, as the loader gives every image its
// sprite 0 over the whole of it. The sprite table stays empty.
bool BuildSinglePicture(Canvas& canvas, const std::string& imageName, AtlasFiles& out, std::string& error);

}  // namespace Vyr::Content
