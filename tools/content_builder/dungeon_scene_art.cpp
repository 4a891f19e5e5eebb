// The dungeon scene's sprite texture, drawn in code: the two radial light sprites of the light map,
// the three footprints of the path marks, the melee swings' slash ribbons, the falling rock and
// meteor, the floor decals, the spinning stun stars, the target
// marker's corner brackets, the summon spark's glow and the fire bolt's missile.
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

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

constexpr float kPi = 3.14159265f;

// A cheap repeatable jitter in [0, 1) for the irregular shapes of a sprite id.
float Jitter(uint32_t id, uint32_t k) {
  uint32_t h = id * 2654435761u ^ (k + 1) * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return float(h & 0xFFFF) / 65536.0f;
}

// A slash ribbon, laid along a melee swing's trail: the newest end (left) bright, the oldest (right)
// faded out; across it a bright edge in the middle and a soft rim. `edge` sets how thin the core is
// (larger: thinner), `tint` the white's warmth, so the looks read apart even before they are tinted.
void SlashRibbon(Canvas& c, float edge, uint8_t tint) {
  const float w = float(c.Width()), h = float(c.Height());
  c.FillShape(0, 0, w, h, [](float, float) { return true; }, [w, h, edge, tint](float x, float y) {
    const float along = 1.0f - x / w;
    const float across = 1.0f - std::fabs((y + 0.5f) / h * 2.0f - 1.0f);
    const float body = std::pow(across, edge) * along;
    const auto a = uint8_t(std::lround(255.0f * std::min(1.0f, body * 1.4f)));
    const auto v = uint8_t(std::lround(200.0f + 55.0f * std::pow(across, edge * 2.0f)));
    return Argb(a, v, v, uint8_t(std::min(255, v - 255 + tint)));
  });
}

// A splat of liquid: a soft blob in the middle and droplets around it, different for every id.
void Splat(Canvas& c, uint32_t id, uint32_t core, uint32_t edge) {
  const float r = float(c.Width()) * 0.5f;
  c.Glow(r, r, r * 0.62f, r * 0.5f, edge);
  c.FillCircle(r, r, r * 0.38f, core);
  for (uint32_t k = 0; k < 7; ++k) {
    const float a = Jitter(id, k) * 2.0f * kPi, d = r * (0.35f + 0.45f * Jitter(id, k + 10));
    c.FillCircle(r + std::cos(a) * d, r + std::sin(a) * d * 0.8f, r * (0.07f + 0.12f * Jitter(id, k + 20)), core);
  }
}

// A patch of ice: a few pale shards with white rims.
void IcePatch(Canvas& c, uint32_t id) {
  const float r = float(c.Width()) * 0.5f;
  c.Glow(r, r, r * 0.9f, r * 0.7f, 0x8090D8FFu);
  for (uint32_t k = 0; k < 5; ++k) {
    const float a = Jitter(id, k) * 2.0f * kPi, d = r * 0.35f * Jitter(id, k + 5), s = r * (0.2f + 0.15f * Jitter(id, k + 9));
    const float cx = r + std::cos(a) * d, cy = r + std::sin(a) * d;
    std::vector<std::pair<float, float>> shard;
    for (int i = 0; i < 4; ++i) {
      const float b = a + float(i) * kPi * 0.5f + 0.3f * Jitter(id, k * 4 + uint32_t(i) + 30);
      shard.emplace_back(cx + std::cos(b) * s, cy + std::sin(b) * s * 0.7f);
    }
    c.FillPolygon(shard, 0xC0C8F0FFu);
    for (int i = 0; i < 4; ++i)
      c.StrokeLine(shard[i].first, shard[i].second, shard[(i + 1) % 4].first, shard[(i + 1) % 4].second, 1.0f,
                   0xE0FFFFFFu);
  }
}

// A crater: a dark hollow in a lighter rim of thrown-up earth, with a few cracks.
void Crater(Canvas& c, uint32_t id) {
  const float r = float(c.Width()) * 0.5f;
  c.Glow(r, r, r * 0.95f, r * 0.75f, 0x90403020u);
  c.StrokeCircle(r, r, r * 0.55f, r * 0.12f, 0xC0605040u);
  c.FillCircle(r, r, r * 0.48f, 0xE0201810u);
  for (uint32_t k = 0; k < 5; ++k) {
    const float a = Jitter(id, k) * 2.0f * kPi;
    c.StrokeLine(r + std::cos(a) * r * 0.5f, r + std::sin(a) * r * 0.5f, r + std::cos(a) * r * 0.9f,
                 r + std::sin(a) * r * 0.9f, 1.5f, 0xA0181008u);
  }
}

// A burn mark: black soot with a glowing ember rim.
void Scorch(Canvas& c, uint32_t id) {
  const float r = float(c.Width()) * 0.5f;
  c.Glow(r, r, r * 0.95f, r * 0.8f, 0xC0FF7020u);
  c.Glow(r, r, r * 0.8f, r * 0.65f, 0xF0100804u);
  for (uint32_t k = 0; k < 4; ++k) {
    const float a = Jitter(id, k) * 2.0f * kPi;
    c.FillCircle(r + std::cos(a) * r * 0.45f, r + std::sin(a) * r * 0.35f, r * 0.2f, 0xE0080604u);
  }
}

// A five-pointed star centred on (cx, cy), one point up and turned by `turn`.
void Star(Canvas& c, float cx, float cy, float outer, float turn, uint32_t colour) {
  std::vector<std::pair<float, float>> points;
  for (int i = 0; i < 10; ++i) {
    const float a = turn - kPi * 0.5f + float(i) * kPi / 5.0f, d = i % 2 ? outer * 0.45f : outer;
    points.emplace_back(cx + std::cos(a) * d, cy + std::sin(a) * d);
  }
  c.FillPolygon(points, colour);
}

// Frame `frame` of 19: five stars going round an ellipse, the near ones larger and brighter.
void StunStars(Canvas& c, int frame) {
  const float w = float(c.Width()), h = float(c.Height());
  for (int k = 0; k < 5; ++k) {
    const float a = (float(frame) / 19.0f + float(k) / 5.0f) * 2.0f * kPi;
    const float near = 0.5f + 0.5f * std::sin(a);
    const float x = w * 0.5f + std::cos(a) * w * 0.36f, y = h * 0.5f + std::sin(a) * h * 0.28f;
    c.Glow(x, y, 6, 6, 0x60FFF080u);
    Star(c, x, y, 4.0f + 2.5f * near, a, near > 0.5f ? 0xFFFFE040u : 0xFFD0A020u);
  }
}

// A corner bracket of the target marker; `corner` 0..3 is top left, top right, bottom left, bottom
// right, and the bracket's arms run along the two outer edges of that corner.
void Bracket(Canvas& c, int corner, uint32_t colour) {
  const float s = float(c.Width()), m = 2.0f, e = s - 2.0f;
  const float cx = corner % 2 ? e : m, cy = corner / 2 ? e : m;
  const float ax = corner % 2 ? e - 9.0f : m + 9.0f, ay = corner / 2 ? e - 9.0f : m + 9.0f;
  for (const auto& [width, ink] : {std::pair<float, uint32_t>{4.0f, 0xA0000000u}, {2.0f, colour}}) {
    c.StrokeLine(cx, cy, ax, cy, width, ink);
    c.StrokeLine(cx, cy, cx, ay, width, ink);
  }
}

// Decal sprites the scene's presets and the thrown pieces lay on the floor: poison 155-160, ice
// 161-164, crater 165 and big crater 166, blood 259-262, burn marks 426-437, small mud 554-557.
void AddDungeonDecalArt(std::map<uint32_t, SpriteArt>& art) {
  for (uint32_t id = 155; id <= 160; ++id)
    art[id] = {48, 48, -1, -1, [id](Canvas& c) { Splat(c, id, 0xD060C020u, 0x8040A010u); }};
  for (uint32_t id = 161; id <= 164; ++id) art[id] = {48, 48, -1, -1, [id](Canvas& c) { IcePatch(c, id); }};
  art[165] = {48, 48, -1, -1, [](Canvas& c) { Crater(c, 165); }};
  art[166] = {64, 64, -1, -1, [](Canvas& c) { Crater(c, 166); }};
  for (uint32_t id = 259; id <= 262; ++id)
    art[id] = {48, 48, -1, -1, [id](Canvas& c) { Splat(c, id, 0xE0901010u, 0x90600808u); }};
  for (uint32_t id = 426; id <= 437; ++id) art[id] = {48, 48, -1, -1, [id](Canvas& c) { Scorch(c, id); }};
  for (uint32_t id = 554; id <= 557; ++id)
    art[id] = {32, 32, -1, -1, [id](Canvas& c) { Splat(c, id, 0xD0504028u, 0x80403020u); }};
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
  AddDungeonDecalArt(art);
  // The fire bolt's shadow on the ground and the bolt itself, pointing down the sprite (the view
  // turns it along its flight); the spark's glow below serves as its glow in the top pass.
  art[253] = {16, 32, -1, -1, [](Canvas& c) { c.Glow(8, 16, 6, 14, 0xC0404040u); }};
  art[254] = {16, 32, -1, -1, [](Canvas& c) {
    c.Glow(8, 14, 8, 16, 0xC0FF8030u);
    c.FillPolygon({{8, 31}, {13, 14}, {8, 2}, {3, 14}}, 0xFFFFA040u);
    c.FillCircle(8, 22, 3.5f, 0xFFFFF0B0u);
  }};
  // The summon spark's glow in the light map.
  art[255] = {64, 64, -1, -1, [](Canvas& c) { RadialLight(c, &SoftFalloff); }};
  // A crushed barrel lying on the floor, and the dust flash of the crush under it.
  art[218] = {36, 20, 18, 16, [](Canvas& c) {
    c.FillPolygon({{2, 14}, {10, 4}, {26, 3}, {34, 12}, {30, 18}, {6, 19}}, 0xFF6B4526u);
    for (float x : {9.0f, 17.0f, 25.0f}) c.StrokeLine(x, 5, x + 2, 18, 1.5f, 0xFF3E2712u);
    c.StrokeLine(4, 12, 32, 10, 2.0f, 0xFF5A5A60u);
  }};
  art[219] = {48, 32, -1, -1, [](Canvas& c) { c.Glow(24, 16, 22, 14, 0xB0C8B898u); }};
  // The melee swings' ribbons: each look uses its sprite, an element-tinted swing the next one and
  // a double swing the one before.
  for (uint32_t id = 10; id <= 25; ++id)
    art[id] = {64, 12, -1, -1, [id](Canvas& c) { SlashRibbon(c, 1.0f + float(id % 4), id % 2 ? 255 : 225); }};
  // The sound wave's glow, and the falling rock's and meteor's sprites with the meteor's flare.
  art[197] = {64, 64, -1, -1, [](Canvas& c) { RadialLight(c, &SoftFalloff); }};
  art[353] = {16, 16, -1, -1, [](Canvas& c) { RadialLight(c, &SharpFalloff); }};
  art[400] = {40, 34, -1, -1, [](Canvas& c) {
    c.FillPolygon({{4, 30}, {2, 16}, {10, 5}, {24, 2}, {36, 10}, {38, 26}, {28, 33}, {12, 33}}, 0xFF6E6A64u);
    c.FillPolygon({{10, 8}, {24, 4}, {33, 11}, {20, 14}}, 0xFF9A958Cu);
    c.StrokeLine(14, 18, 26, 26, 1.5f, 0xFF3C3934u);
  }};
  art[424] = {40, 40, -1, -1, [](Canvas& c) {
    c.Glow(20, 20, 19, 19, 0xC0FF7020u);
    c.FillCircle(20, 20, 11, 0xFF8A3A18u);
    c.FillCircle(17, 16, 5, 0xFFFFC060u);
  }};
  for (int frame = 0; frame < 19; ++frame)
    art[332u + uint32_t(frame)] = {48, 32, -1, -1, [frame](Canvas& c) { StunStars(c, frame); }};
  for (int corner = 0; corner < 4; ++corner) {
    art[396u + uint32_t(corner)] = {16, 16, -1, -1, [corner](Canvas& c) { Bracket(c, corner, 0xFFFFF0C0u); }};
    art[405u + uint32_t(corner)] = {16, 16, -1, -1, [corner](Canvas& c) { Bracket(c, corner, 0xFFFF4030u); }};
  }
  return BuildSpriteSheet(art, 512, kDungeonSceneSpriteCount, 1, kDungeonSceneImage, kDungeonSceneTable, out, error);
}

}  // namespace Vyr::Content
