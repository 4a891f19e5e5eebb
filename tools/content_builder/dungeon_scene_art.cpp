// The dungeon scene's sprite texture: the two radial light sprites of the light map and the three
// footprints of the path marks, drawn in code.
#include <cmath>
#include <map>

#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

// A white disc whose brightness and alpha fall from the centre to the rim by `falloff`.
void RadialLight(Canvas& c, float (*falloff)(float)) {
  const float r = float(c.Width()) * 0.5f;
  c.FillShape(0, 0, float(c.Width()), float(c.Height()), [](float, float) { return true; },
              [r, falloff](float x, float y) {
                const float d = std::sqrt((x - r) * (x - r) + (y - r) * (y - r)) / r;
                const float k = d >= 1.0f ? 0.0f : falloff(d);
                const auto v = uint8_t(std::lround(255.0f * k));
                return Argb(v, v, v, v);
              });
}

float SharpFalloff(float d) { return (1.0f - d) * (1.0f - d); }
float SoftFalloff(float d) { return 0.5f + 0.5f * std::cos(d * 3.14159265f); }

// A boot print pointing up: the sole, a gap, the heel; `toes` adds a row of toe pads instead.
void Footprint(Canvas& c, bool toes) {
  const uint32_t ink = 0xFFFFFFFFu;
  if (toes) {
    c.FillCircle(8, 15, 5, ink);
    for (int i = 0; i < 4; ++i) c.FillCircle(3.0f + float(i) * 3.4f, 6, 1.8f, ink);
    return;
  }
  c.FillRoundRect(3, 1, 13, 13, 4.5f, ink);
  c.FillRoundRect(4, 16, 12, 23, 3, ink);
}

}  // namespace

bool BuildDungeonSceneTexture(AtlasFiles& out, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  art[1] = {4, 4, -1, -1, [](Canvas& c) { c.FillRect(0, 0, 4, 4, 0xFF808080u); }};
  art[5] = {128, 128, -1, -1, [](Canvas& c) { RadialLight(c, &SharpFalloff); }};
  art[6] = {128, 128, -1, -1, [](Canvas& c) { RadialLight(c, &SoftFalloff); }};
  art[66] = {16, 24, -1, -1, [](Canvas& c) { Footprint(c, false); }};
  art[67] = {16, 24, -1, -1, [](Canvas& c) {
    Footprint(c, false);
    c.StrokeLine(3, 8, 13, 8, 1, 0x80000000u);  // a worn sole
  }};
  art[68] = {16, 24, -1, -1, [](Canvas& c) { Footprint(c, true); }};
  return BuildSpriteSheet(art, 512, 69, 1, kDungeonSceneImage, kDungeonSceneTable, out, error);
}

}  // namespace Vyr::Content
