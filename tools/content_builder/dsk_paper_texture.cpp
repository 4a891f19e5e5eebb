// The paper texture the arena's floor shapes are textured with: warm off-white with faint fibres
// and blotches from a fixed hash, so every build writes the same bytes.
#include <cstdint>

#include "tools/content_builder/canvas.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {
namespace {

constexpr uint32_t kPaperSize = 256;

uint32_t Hash(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0xC2B2AE3Du;
  return h ^ (h >> 13);
}

}  // namespace

bool BuildPaperTexture(AtlasFiles& out, std::string& error) {
  Canvas canvas(kPaperSize, kPaperSize);
  canvas.FillRect(0, 0, kPaperSize, kPaperSize, 0xFFE9E0CCu);
  for (uint32_t y = 0; y < kPaperSize; ++y)
    for (uint32_t x = 0; x < kPaperSize; ++x)
      canvas.Blend(int(x), int(y), 0xFF8A7A60u, float(Hash(x, y) % 1000u) / 1000.0f * 0.08f);
  for (uint32_t i = 0; i < 90; ++i) {
    const float x = float(Hash(i, 1) % kPaperSize), y = float(Hash(i, 2) % kPaperSize);
    const float dx = float(int(Hash(i, 3) % 25u) - 12), dy = float(int(Hash(i, 4) % 9u) - 4);
    canvas.StrokeLine(x, y, x + dx, y + dy, 0.8f, 0x189A8468u);
  }
  for (uint32_t i = 0; i < 12; ++i)
    canvas.Glow(float(Hash(i, 5) % kPaperSize), float(Hash(i, 6) % kPaperSize), 18.0f + float(Hash(i, 7) % 20u),
                14.0f + float(Hash(i, 8) % 16u), 0x14806A48u);
  return BuildSinglePicture(canvas, kPaperImage, out, error);
}

}  // namespace Vyr::Content
