// The sample town at dusk: a sky with mountains and a moon, a cathedral behind the rooftops, a row
// of houses, the Healer's hut, the tavern with its sign, the Gypsy's wagon and a street lamp in the
// town's middle, and a forest clearing to the west where the heroes are chosen. Every picture is
// drawn here and cut into the numbered polygons the billboards name; indices a billboard names but
// the sample does not paint cut a transparent corner, so they draw nothing.
#include "tools/content_builder/dsk_town_content.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstring>
#include <functional>
#include <map>

#include "dungeon/town/town_barmaid_billboard.h"
#include "dungeon/town/town_gypsy_billboard.h"
#include "dungeon/town/town_healer_billboard.h"
#include "dungeon/town/town_moon_billboard.h"
#include "dungeon/town/town_mountains_billboard.h"
#include "dungeon/town/town_sky_billboard.h"
#include "dungeon/town/town_cathedral_billboard.h"
#include "engine/anim/anim_components.h"
#include "engine/anim/particle_component.h"
#include "engine/anim/anim_obj.h"
#include "engine/anim/anim_obj_layer.h"
#include "engine/anim/animation.h"
#include "engine/anim/sound_component.h"
#include "engine/anim/sprite_component.h"
#include "engine/audio/sound.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/polygon_texture.h"
#include "engine/render/sprite_table.h"
#include "engine/storage/vector_file.h"
#include "engine/render/texture.h"
#include "engine/storage/byte_order.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/town/town.h"
#include "game/screens/town/town_char_billboard.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_town_life_content.h"
#include "tools/content_builder/particle_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

namespace fs = std::filesystem;

// The scene is laid out below in units three times the town's, so that the people's own scale
// fits the houses.
constexpr float kUnit = 1.0f / 3.0f;
// Every billboard draws its polygons at width / reference width.
constexpr int32_t kReferenceWidth = 1024;

using Rect = TownBox;

// One polygon texture: its picture, and the box of each painted polygon index.
struct PolySheet {
  // The base name shared by the three files of a sheet: PolyFile, PolyImage and PolyTextureName
  // add the folder and the ending.
  const char* file;  // below "textures\\town_poly\\", ".ptx"
  uint32_t width, height;
  std::function<void(Canvas&)> paint;
  // Boxes in the sheet's pixels. Two indices may share a box, as 15 and 16 of "town2" do, and
  // index 0 needs none because PolygonFile gives it the whole sheet.
  std::map<int, Rect> polygons;
  int lastIndex;  // indices up to it exist; those without a box are transparent
};

// A fixed scramble of two numbers, used in place of a random generator: the same pair gives the
// same value, so the pictures come out alike on each build and two painters can agree on a layout.
// Callers pass an item's index first and a number for the property second, such as 31 for a
// house's width and 32 for its top. Overflow wraps, as unsigned arithmetic does.
uint32_t Hash(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0xC2B2AE3Du;
  return h ^ (h >> 13);
}

uint32_t Mix(uint32_t a, uint32_t b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float ca = float(a >> shift & 255u), cb = float(b >> shift & 255u);
    out |= uint32_t(ca + (cb - ca) * t + 0.5f) << shift;
  }
  return out;
}

// An opaque colour over whole pixels, written straight: the large fills of the pictures need no
// edge smoothing.
void Solid(Canvas& c, int x0, int y0, int x1, int y1, uint32_t colour) {
  // Clipping comes first because the loop writes straight into the pixel memory; a box partly or
  // wholly outside the canvas then writes only what lies inside. The right and bottom edges are
  // not included.
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, int(c.Width())), y1 = std::min(y1, int(c.Height()));
  // Colours are written as 0xAARRGGBB and stored lowest byte first, so 0xFF3A2E26 becomes 26 2E 3A
  // FF. The alpha replaces what was there and is not blended, so a translucent colour would cut a
  // hole in the picture.
  const uint8_t bgra[4] = {uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16), uint8_t(colour >> 24)};
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) std::memcpy(c.Image().pixels + (size_t(y) * c.Width() + size_t(x)) * 4, bgra, 4);
}

// A vertical gradient through the stops (y, colour), within the rectangle, a row at a time.
void VerticalGradient(Canvas& c, const Rect& r, const std::vector<std::pair<float, uint32_t>>& stops) {
  // Needs at least one stop, and the stops in rising order of y, since the search takes the first
  // one at or below the row. Rows above the first stop or below the last keep that stop's colour.
  for (int y = r.y0; y < r.y1; ++y) {
    const float at = float(y) + 0.5f;
    uint32_t colour = stops.back().second;
    if (at <= stops.front().first) {
      colour = stops.front().second;
    } else {
      for (size_t i = 1; i < stops.size(); ++i)
        if (at <= stops[i].first) {
          // The share of the way between two stops, measured at the row's middle. In PaintSky row
          // 75 is taken at 75.5, between the stops at 0 and 150, so t is about 0.503 and the red
          // byte goes from 0x0A to 26.
          colour = Mix(stops[i - 1].second, stops[i].second,
                       (at - stops[i - 1].first) / (stops[i].first - stops[i - 1].first));
          break;
        }
    }
    Solid(c, r.x0, y, r.x1, y + 1, colour);
  }
}

// A ridge line across the picture around `baseY`, filled down to `bottom`, a column at a time.
void Ridge(Canvas& c, float baseY, float amplitude, float bottom, uint32_t seed, uint32_t colour) {
  // Two sine waves and a hashed part, weighted 0.5, 0.3 and 0.2. The hashed part is never
  // negative, so the sum lies between -0.8 and 1: a base of 270 with an amplitude of 60 keeps the
  // ridge line between y 210 and 318. The seed shifts the waves and picks the hash, so ridges with
  // different seeds differ.
  auto height = [&](float x) {
    return std::sin(x * 0.011f + float(seed)) * 0.5f + std::sin(x * 0.027f + float(seed) * 2.1f) * 0.3f +
           float(Hash(uint32_t(x / 16), seed) % 100) / 100.0f * 0.2f;
  };
  for (uint32_t x = 0; x < c.Width(); ++x) {
    // Between the hashed knots every 16 pixels, so the ridge stays smooth.
    const float knot = std::floor(float(x) / 16) * 16, t = (float(x) - knot) / 16;
    // Column 20 lies between the knots 16 and 32 with t = 0.25, so it takes three quarters of the
    // first height and one quarter of the second. Without this the hashed part would jump every 16
    // pixels.
    const float n = height(knot) * (1 - t) + height(knot + 16) * t;
    Solid(c, int(x), int(std::lround(baseY - amplitude * n)), int(x + 1), int(bottom), colour);
  }
}

// A lit window: a warm pane and a soft halo.
void LitWindow(Canvas& c, float x0, float y0, float x1, float y1) {
  // The halo is drawn first so that the pane and its middle bar stay crisp on top. It grows with
  // the pane: 20 x 26 gives 32 by 36.4.
  c.Glow((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) * 1.6f, (y1 - y0) * 1.4f, 0x70FFB050u);
  c.FillRect(x0, y0, x1, y1, 0xFFFFD27Au);
  c.FillRect((x0 + x1) / 2 - 1, y0, (x0 + x1) / 2 + 1, y1, 0xFFB07A30u);
}

void DarkWindow(Canvas& c, float x0, float y0, float x1, float y1) {
  // A larger dark box, then the pane over it, leaves a frame 2 pixels wide. The pane uses the same
  // corners as LitWindow, so a lit picture drawn over the dark one covers it exactly.
  Solid(c, int(x0) - 2, int(y0) - 2, int(x1) + 2, int(y1) + 2, 0xFF3A2E26u);
  Solid(c, int(x0), int(y0), int(x1), int(y1), 0xFF1C1A24u);
}

// ---- pictures

// The night sky, stars fading towards the glow over the horizon; the sky billboard draws it behind
// the mountains.
void PaintSky(Canvas& c) {
  VerticalGradient(c, {0, 0, 1024, 512},
                   {{0, 0xFF0A0E2Cu}, {150, 0xFF2A2656u}, {240, 0xFF6A4270u}, {285, 0xFFC8706Eu}, {305, 0xFFEFA56Au}});
  for (uint32_t i = 0; i < 220; ++i) {
    const float x = float(Hash(i, 11) % 1024), y = float(Hash(i, 12) % 220);
    // A star at the top gets the full alpha of 0xFF and one near y 220 about 0x50. The hashed part
    // of the radius runs from 0 to 0.75, so the radius is 0.5 to 1.25.
    c.FillCircle(x, y, 0.5f + float(Hash(i, 13) % 10) / 12.0f, Mix(0x50FFFFFFu, 0xFFFFFFFFu, 1.0f - y / 220.0f));
  }
}

// The mountain ridges against a clear sky.
void PaintMountains(Canvas& c) {
  // The paler, higher ridge is drawn first and the darker, lower one in front of it. The gradient
  // comes last and replaces the lower part of both.
  Ridge(c, 270, 60, 512, 3, 0xFF3C3358u);
  Ridge(c, 300, 40, 512, 7, 0xFF262242u);
  VerticalGradient(c, {0, 330, 1024, 512}, {{330, 0xFF22203Au}, {512, 0xFF141224u}});
}

void PaintMoon(Canvas& c, int x0, int y0) {
  // The moon sits in the middle of a 192 x 192 cell, and the glow's 92 leaves 4 pixels free on
  // each side, so it does not run into the pictures next to it in the sheet.
  const float cx = float(x0) + 96, cy = float(y0) + 96;
  c.Glow(cx, cy, 92, 92, 0x70FFF0C8u);
  c.FillCircle(cx, cy, 42, 0xFFF6F0DCu);
  c.FillCircle(cx - 12, cy - 8, 9, 0xFFDCD4BEu);
  c.FillCircle(cx + 14, cy + 12, 6, 0xFFDCD4BEu);
  c.FillCircle(cx + 4, cy - 20, 4, 0xFFE2DAC4u);
}

void PaintCathedral(Canvas& c) {
  const uint32_t stone = 0xFF3A344Eu, edge = 0xFF5A5274u, dark = 0xFF1A1828u;
  c.FillRect(150, 230, 362, 512, stone);
  // Both towers are the same drawing shifted across. Their windows, the round window at (256, 290)
  // and the two tall ones beside it are repeated at half size in PaintCathedralGlow, so a window
  // moved here has to be moved there as well.
  for (float x : {110.0f, 342.0f}) {
    c.FillRect(x, 130, x + 60, 512, stone);
    c.FillPolygon({{x - 4, 132}, {x + 30, 18}, {x + 64, 132}}, stone);
    c.StrokeLine(x, 130, x, 512, 2, edge);
    c.StrokeLine(x + 60, 130, x + 60, 512, 2, edge);
    for (float y : {190.0f, 290.0f, 390.0f}) c.FillRoundRect(x + 20, y, x + 40, y + 50, 10, dark);
  }
  c.FillPolygon({{146, 232}, {256, 150}, {366, 232}}, stone);
  c.FillPolygon({{236, 160}, {256, 40}, {276, 160}}, stone);
  c.StrokeLine(256, 40, 256, 18, 3, edge);
  c.StrokeLine(246, 28, 266, 28, 3, edge);
  c.FillCircle(256, 290, 40, dark);
  c.StrokeCircle(256, 290, 40, 3, edge);
  for (float x : {180.0f, 300.0f}) c.FillRoundRect(x, 350, x + 32, 450, 16, dark);
  c.FillRoundRect(226, 400, 286, 512, 30, 0xFF14121Eu);
}

// The cathedral's windows at half its size, for the glow drawn at twice the scale.
void PaintCathedralGlow(Canvas& c, int x0) {
  // The coordinates are those of PaintCathedral halved: the round window at (256, 290) becomes
  // (128, 145), the tall ones at 180 and 300 become 90 and 150, and the tower windows at 130 and
  // 362 become 65 and 181. The towers' lowest windows, at y 390, get no light. `x0` moves the
  // picture to its place in the sheet.
  const float ox = float(x0);
  c.Glow(ox + 128, 145, 30, 30, 0xC0FFB860u);
  c.FillCircle(ox + 128, 145, 16, 0xFFFFD890u);
  for (float x : {90.0f, 150.0f}) c.FillRoundRect(ox + x, 175, ox + x + 16, 225, 8, 0xE0FFC870u);
  for (float x : {65.0f, 181.0f})
    for (float y : {95.0f, 145.0f}) c.FillRoundRect(ox + x, y, ox + x + 10, y + 25, 5, 0xD0FFC060u);
}

void PaintFarRoofs(Canvas& c) {
  float x = 0;
  for (uint32_t i = 0; x < 1024; ++i) {
    // Heights of 40 to 89 over the baseline at 128, with a gable of 26 and a chimney reaching 30
    // above the wall, put the highest point at y 9, inside the 128 pixel strip this picture has in
    // its sheet.
    const float w = 60 + float(Hash(i, 21) % 70), h = 40 + float(Hash(i, 22) % 50);
    const uint32_t colour = Mix(0xFF2C2A46u, 0xFF36304Cu, float(Hash(i, 23) % 100) / 100.0f);
    c.FillRect(x, 128 - h, x + w, 128, colour);
    c.FillPolygon({{x - 4, 128 - h}, {x + w / 2, 128 - h - 26}, {x + w + 4, 128 - h}}, 0xFF24203Au);
    if (Hash(i, 24) % 2) c.FillRect(x + w * 0.7f, 128 - h - 30, x + w * 0.7f + 8, 128 - h - 8, 0xFF24203Au);
    if (Hash(i, 25) % 3 == 0) c.FillRect(x + w * 0.3f, 128 - h + 14, x + w * 0.3f + 7, 128 - h + 24, 0xFFE8A850u);
    x += w + float(Hash(i, 26) % 12);
  }
}

struct RowHouse {
  float x0, x1, top;
  uint32_t wall, roof;
};

// Worked out afresh on each call, with the same houses each time because the sizes and colours
// come from Hash. PaintHouseRow and PaintHouseRowLights rely on this to put lit windows on the
// right walls.
std::vector<RowHouse> RowHouses() {
  std::vector<RowHouse> houses;
  float x = 6;
  for (uint32_t i = 0; x < 1000; ++i) {
    const float w = 130 + float(Hash(i, 31) % 60);
    const float top = 120 + float(Hash(i, 32) % 40);
    static const uint32_t walls[] = {0xFF7A6452u, 0xFF66707Au, 0xFF846A54u, 0xFF6C5E66u, 0xFF8A7A60u};
    static const uint32_t roofs[] = {0xFF4A2E2Cu, 0xFF2E3446u, 0xFF3E2A36u};
    // The right edge is capped, since a house may start as late as just under x 1000 and be up to
    // 189 wide; such a house is cut narrower instead of running off the picture.
    houses.push_back({x, std::min(x + w, 1018.0f), top, walls[Hash(i, 33) % 5], roofs[Hash(i, 34) % 3]});
    x += w + 4;
  }
  return houses;
}

void PaintHouseRow(Canvas& c) {
  for (const RowHouse& h : RowHouses()) {
    // The walls reach down to 244, 4 pixels past the street's top, and the street is painted
    // afterwards over their feet, so no gap shows between them.
    Solid(c, int(h.x0), int(h.top), int(h.x1), 244, h.wall);
    c.FillPolygon({{h.x0 - 8, h.top + 2}, {(h.x0 + h.x1) / 2, h.top - 70}, {h.x1 + 8, h.top + 2}}, h.roof);
    c.FillRect(h.x1 - 34, h.top - 64, h.x1 - 20, h.top - 20, 0xFF3A2A28u);
    // Rows start 22 below the wall's top and repeat every 44 while above y 200: a top of 120 gives
    // rows at 142 and 186, a top of 159 only one at 181. A window is added only while it fits: in
    // a house from 6 to 136 they stand at 24 and 66, and one at 108 would come too close to the
    // edge. The door is drawn afterwards, over a window in its way.
    for (float y = h.top + 22; y < 200; y += 44)
      for (float x = h.x0 + 18; x + 22 < h.x1 - 10; x += 42) DarkWindow(c, x, y, x + 20, y + 26);
    const float door = (h.x0 + h.x1) / 2;
    c.FillRoundRect(door - 14, 204, door + 14, 244, 8, 0xFF3A261Cu);
  }
  // The street in front of the row, cobbled, darker towards the viewer.
  VerticalGradient(c, {0, 240, 1024, 384}, {{240, 0xFF4A423Cu}, {384, 0xFF2A2626u}});
  // The row height, the stones and the spacing all grow with the distance below y 250, so the
  // cobbles look larger towards the viewer. Starting each row at int(y) % 24 staggers the joints.
  for (float y = 250; y < 380; y += 12 + (y - 250) * 0.08f)
    for (float x = float(int(y) % 24); x < 1024; x += 26 + (y - 250) * 0.1f)
      c.StrokeRoundRect(x, y, x + 20 + (y - 250) * 0.08f, y + 8 + (y - 250) * 0.05f, 3, 1, 0x40201C1Au);
}

// The row's windows lit; `odd` picks every other house, so the two light groups share the row.
void PaintHouseRowLights(Canvas& c, int y0, bool odd) {
  int i = 0;
  for (const RowHouse& h : RowHouses()) {
    // The counter rises for skipped houses too, so the choice goes by the house's place in the
    // row: with `odd` false the houses 0, 2, 4 and so on are lit.
    if ((i++ % 2 == 1) != odd) continue;
    // The same steps and limits as the window loops in PaintHouseRow, shifted down by `y0`;
    // changing only one of them would set the lights beside the windows. The hash of the window's
    // place leaves about one in three dark.
    for (float y = h.top + 22; y < 200; y += 44)
      for (float x = h.x0 + 18; x + 22 < h.x1 - 10; x += 42)
        if (Hash(uint32_t(x), uint32_t(y)) % 3 != 0) LitWindow(c, x, float(y0) + y, x + 20, float(y0) + y + 26);
  }
}

void PaintHut(Canvas& c, int ox, int oy) {
  const float x = float(ox), y = float(oy);
  c.FillRect(x + 60, y + 130, x + 324, y + 280, 0xFF7A5A40u);
  for (float px = x + 60; px < x + 324; px += 33) c.StrokeLine(px, y + 130, px, y + 280, 3, 0xFF4E3826u);
  c.FillPolygon({{x + 30, y + 140}, {x + 192, y + 20}, {x + 354, y + 140}}, 0xFF9A8444u);
  // Six lines of thatch, each 10 shorter at both ends and 7 higher than the one before, which
  // roughly follows the roof's slope. The last runs from x + 90 to x + 294 at y + 97.
  for (float r = 0; r < 6; ++r)
    c.StrokeLine(x + 40 + r * 10, y + 132 - r * 7, x + 344 - r * 10, y + 132 - r * 7, 2, 0xFF7A6634u);
  c.FillRoundRect(x + 170, y + 190, x + 214, y + 280, 18, 0xFF3A2818u);
  DarkWindow(c, x + 90, y + 170, x + 130, y + 210);
  DarkWindow(c, x + 254, y + 170, x + 294, y + 210);
  for (float bx : {x + 4.0f, x + 34.0f}) {
    c.FillRoundRect(bx, y + 230, bx + 28, y + 282, 8, 0xFF6A4A2Eu);
    c.StrokeLine(bx, y + 244, bx + 28, y + 244, 2, 0xFF3A2A1Au);
    c.StrokeLine(bx, y + 268, bx + 28, y + 268, 2, 0xFF3A2A1Au);
  }
  for (float hx = x + 100; hx < x + 290; hx += 26) c.StrokeLine(hx, y + 140, hx + 3, y + 162, 3, 0xFF4E7A3Au);
}

void PaintHutGlow(Canvas& c, int ox, int oy) {
  // The panes repeat the places of the dark windows in PaintHut. The two pictures have boxes of
  // the same size in the sheet, so they line up when one is drawn over the other.
  const float x = float(ox), y = float(oy);
  LitWindow(c, x + 90, y + 170, x + 130, y + 210);
  LitWindow(c, x + 254, y + 170, x + 294, y + 210);
  c.Glow(x + 192, y + 270, 40, 14, 0x60FFB050u);
}

void PaintTavern(Canvas& c) {
  Solid(c, 40, 200, 440, 384, 0xFF6E6A66u);
  // The row's number decides the shift, so the stones overlap like brickwork: 214 / 22 is 9, odd,
  // and starts at 58; 236 / 22 is 10, even, and starts at 40. It alternates because the row step
  // is the same 22.
  for (float y = 214; y + 22 < 384; y += 22)
    for (float x = 40 + (int(y) / 22 % 2) * 18; x < 440; x += 36) c.StrokeRoundRect(x, y, x + 34, y + 20, 4, 1, 0xFF56524Eu);
  Solid(c, 50, 90, 430, 200, 0xFF8A6A4Au);
  for (float x = 50; x <= 430; x += 38) c.StrokeLine(x, 90, x, 200, 4, 0xFF4A3424u);
  c.StrokeLine(50, 145, 430, 145, 4, 0xFF4A3424u);
  c.FillPolygon({{20, 96}, {240, 8}, {460, 96}}, 0xFF4E3030u);
  c.FillRect(340, 10, 372, 70, 0xFF4A3A36u);
  // The places of these windows and of the two below are repeated in PaintTavernGlow with the
  // sheet offset added, so they have to change in both.
  for (float x : {80.0f, 190.0f, 300.0f}) DarkWindow(c, x, 108, x + 50, 180);
  for (float x : {80.0f, 330.0f}) DarkWindow(c, x, 250, x + 60, 320);
  c.FillRoundRect(200, 270, 280, 384, 40, 0xFF3A2416u);
  // The beam the sign hangs from: PaintSign starts its two hangers on it at x 470 and 500, y 150.
  c.StrokeLine(440, 150, 500, 150, 5, 0xFF2A2420u);
}

void PaintTavernGlow(Canvas& c, int ox) {
  const float x0 = float(ox);
  for (float x : {80.0f, 190.0f, 300.0f}) LitWindow(c, x0 + x, 108, x0 + x + 50, 180);
  for (float x : {80.0f, 330.0f}) LitWindow(c, x0 + x, 250, x0 + x + 60, 320);
  c.Glow(x0 + 240, 360, 60, 24, 0x70FFB050u);
}

void PaintSign(Canvas& c, int oy) {
  // Drawn at the tavern's own coordinates inside a box as large as the tavern's, 512 x 384, with
  // only `oy` added. That keeps the sign under the beam when both polygons are drawn at the same
  // place and scale.
  const float y = float(oy);
  c.StrokeLine(470, y + 150, 470, y + 170, 2, 0xFF2A2420u);
  c.StrokeLine(500, y + 150, 500, y + 170, 2, 0xFF2A2420u);
  c.FillRoundRect(452, y + 168, 510, y + 214, 6, 0xFF7A5230u);
  c.StrokeRoundRect(452, y + 168, 510, y + 214, 6, 2, 0xFF3A2414u);
  c.FillRoundRect(470, y + 178, 490, y + 206, 3, 0xFFE0B040u);
  c.StrokeCircle(494, y + 192, 6, 2, 0xFFE0B040u);
}

void PaintLamp(Canvas& c, int ox, int oy) {
  const float x = float(ox), y = float(oy);
  c.FillRect(x + 58, y + 60, x + 70, y + 384, 0xFF1E1C22u);
  c.FillRect(x + 46, y + 370, x + 82, y + 384, 0xFF1E1C22u);
  c.FillPolygon({{x + 40, y + 24}, {x + 88, y + 24}, {x + 78, y + 64}, {x + 50, y + 64}}, 0xFFFFE6A8u);
  c.StrokeLine(x + 40, y + 24, x + 88, y + 24, 4, 0xFF1E1C22u);
  c.FillPolygon({{x + 36, y + 24}, {x + 64, y + 4}, {x + 92, y + 24}}, 0xFF1E1C22u);
}

void PaintLampGlow(Canvas& c, int ox, int oy) {
  c.Glow(float(ox) + 48, float(oy) + 30, 46, 40, 0xFFFFD080u);
}

void PaintWagon(Canvas& c, int ox, int oy) {
  const float x = float(ox), y = float(oy);
  c.FillRoundRect(x + 40, y + 50, x + 280, y + 180, 40, 0xFF7A3456u);
  c.FillRoundRect(x + 30, y + 36, x + 290, y + 80, 30, 0xFF4A2A50u);
  for (float px = x + 70; px < x + 260; px += 40) c.StrokeLine(px, y + 80, px, y + 178, 3, 0xFF9A5A36u);
  DarkWindow(c, x + 130, y + 95, x + 190, y + 140);
  // The wheels come after the body, so they cover its lower edge. Their lowest point is y + 220,
  // inside the 224 pixels the wagon's box has.
  for (float wx : {x + 80.0f, x + 240.0f}) {
    c.FillCircle(wx, y + 190, 30, 0xFF3A2A1Eu);
    c.StrokeCircle(wx, y + 190, 30, 4, 0xFF8A6A3Au);
    c.StrokeLine(wx - 28, y + 190, wx + 28, y + 190, 2, 0xFF8A6A3Au);
    c.StrokeLine(wx, y + 162, wx, y + 218, 2, 0xFF8A6A3Au);
  }
  c.FillRect(x + 284, y + 150, x + 314, y + 160, 0xFF5A3A24u);
  c.FillRect(x + 294, y + 176, x + 318, y + 186, 0xFF5A3A24u);
}

void PaintWagonGlow(Canvas& c, int ox, int oy) {
  // The pane repeats the window of PaintWagon; a second, round glow stands at the wagon's left
  // end.
  LitWindow(c, float(ox) + 130, float(oy) + 95, float(ox) + 190, float(oy) + 140);
  c.Glow(float(ox) + 30, float(oy) + 90, 26, 26, 0xC0FFC060u);
}

// All sizes follow from the height and the crown. The trunk narrows from 6 to 3 per cent of the
// height and ends at 60 per cent; three circles sit at 55, 70 and 85 per cent, each smaller and
// further right. A height of 480 with a crown of 80 puts them 264, 336 and 408 above the ground
// with radii of 80, 65.6 and 51.2.
void Tree(Canvas& c, float x, float groundY, float height, float crown, uint32_t trunk, uint32_t leaves) {
  c.FillPolygon({{x - height * 0.03f, groundY}, {x - height * 0.015f, groundY - height * 0.6f},
                 {x + height * 0.015f, groundY - height * 0.6f}, {x + height * 0.03f, groundY}},
                trunk);
  for (int i = 0; i < 3; ++i) {
    const float cy = groundY - height * (0.55f + 0.15f * float(i));
    c.FillCircle(x + float(i - 1) * crown * 0.3f, cy, crown * (1.0f - 0.18f * float(i)), leaves);
  }
}

void PaintClearing(Canvas& c) {
  // The row starts at -20 so that the left edge is covered too. Adding 20 before the cast keeps
  // the hash's input from being negative, which a conversion to an unsigned type does not allow.
  for (float x = -20; x < 1044; x += 34)
    Tree(c, x + float(Hash(uint32_t(x + 20), 41) % 20), 300, 220 + float(Hash(uint32_t(x + 20), 42) % 90), 38,
         0xFF1A1A22u, Mix(0xFF1E2C28u, 0xFF243430u, float(Hash(uint32_t(x + 20), 43) % 100) / 100.0f));
  // The ground begins at 290, above the trunks' feet at 300, and is painted after the trees, so it
  // hides where they end. The path and the grass then go over it.
  VerticalGradient(c, {0, 290, 1024, 512}, {{290, 0xFF2E3C2Eu}, {420, 0xFF22301Eu}, {512, 0xFF182216u}});
  c.FillPolygon({{470, 512}, {500, 300}, {530, 300}, {620, 512}}, 0xFF4A4436u);
  for (uint32_t i = 0; i < 220; ++i) {
    const float x = float(Hash(i, 44) % 1024), y = 300 + float(Hash(i, 45) % 212);
    c.StrokeLine(x, y, x + 2, y - 4 - (y - 300) * 0.02f, 1.0f, 0x80344430u);
  }
}

void PaintMidTrees(Canvas& c) {
  for (float x : {40.0f, 150.0f, 880.0f, 990.0f})
    Tree(c, x, 512, 480 + float(Hash(uint32_t(x), 51) % 60), 80, 0xFF221C1Au, 0xFF1A2A22u);
  c.FillCircle(420, 500, 40, 0xFF1C2A1Eu);
  c.FillCircle(640, 505, 34, 0xFF1C2A1Eu);
}

void PaintBigTree(Canvas& c) {
  c.FillPolygon({{40, 512}, {90, 150}, {150, 150}, {210, 512}}, 0xFF16120Eu);
  c.StrokeLine(120, 200, 330, 90, 16, 0xFF16120Eu);
  c.StrokeLine(110, 260, 0, 170, 14, 0xFF16120Eu);
  // Hashed circles that overlap into one dark crown along the top edge; the second loop does the
  // same for a bush at the lower right. Circles may reach past the picture's edge.
  for (uint32_t i = 0; i < 14; ++i)
    c.FillCircle(float(Hash(i, 61) % 380), float(Hash(i, 62) % 120), 50 + float(Hash(i, 63) % 40), 0xFF101A14u);
  for (uint32_t i = 0; i < 8; ++i)
    c.FillCircle(760 + float(Hash(i, 64) % 280), 470 + float(Hash(i, 65) % 50), 40 + float(Hash(i, 66) % 30),
                 0xFF121C14u);
}

// The crows' five polygons sit in one strip of each sheet: every crow of the sheet draws from it.
void CrowsOf(std::map<int, Rect>& polygons, std::initializer_list<int> firsts, int x0, int y0) {
  // Each number is the first of five indices in a row, so {18, 23, 28} covers 18 to 32. The crows
  // share one strip of pixels, and only the indices differ.
  for (int first : firsts) AddCrowPolygons(polygons, first, x0, y0);
}

const std::vector<PolySheet>& Sheets() {
  // Built once, on first use, and shared by the texture writer and the list of texture names. A
  // picture's place is given twice, as the painter's offset and as the box in the polygon map, and
  // the two have to agree.
  static const std::vector<PolySheet> sheets = [] {
    std::vector<PolySheet> s = {
        {"cathedral2",
         1024,
         1024,
         [](Canvas& c) {
           // The ridges fill the sheet's upper half, and the moon, its glow and the clouds start
           // at y 512. The moon's offset (0, 512) matches the box of polygon 5.
           PaintMountains(c);
           PaintMoon(c, 0, 512);
           PaintMoonGlow(c, {192, 512, 448, 768});
           PaintClouds(c, 448, 512);
         },
         {{1, {0, 0, 1024, 512}}, {5, {0, 512, 192, 704}}, {3, {192, 512, 448, 768}}},
         36},
        {"cathedral1",
         768,
         512,
         [](Canvas& c) {
           PaintCathedral(c);
           PaintCathedralGlow(c, 512);
         },
         {{1, {0, 0, 512, 512}}, {26, {512, 0, 768, 256}}},
         26},
        {"town3",
         1024,
         416,
         [](Canvas& c) {
           PaintFarRoofs(c);
           PaintHut(c, 0, 128);
           PaintHutGlow(c, 384, 128);
         },
         {{15, {0, 0, 1024, 128}}, {1, {0, 128, 384, 416}}, {2, {384, 128, 768, 416}}},
         30},
        {"town2",
         1024,
         992,
         [](Canvas& c) {
           // Polygons 15 and 16 both use the strip of lights at y 384, so the two light groups
           // show the same lit houses.
           PaintHouseRow(c);
           PaintHouseRowLights(c, 384, false);
           PaintWagon(c, 0, 768);
           PaintWagonGlow(c, 320, 768);
         },
         {{14, {0, 0, 1024, 384}}, {15, {0, 384, 1024, 768}}, {16, {0, 384, 1024, 768}},
          {1, {0, 768, 320, 992}}, {2, {320, 768, 640, 992}}},
         20},
        {"town4",
         1024,
         768,
         [](Canvas& c) {
           // The tavern, its lights and its sign have boxes of equal size, which is what lets them
           // lie over each other. Polygons 14 and 16 both cut the sign.
           PaintTavern(c);
           PaintTavernGlow(c, 512);
           PaintSign(c, 384);
           PaintLamp(c, 512, 384);
           PaintLampGlow(c, 640, 384);
           PaintCrowStrip(c, 736, 384);
           PaintCrowTrees(c, "town4");
         },
         {{3, {0, 0, 512, 384}}, {11, {512, 0, 1024, 384}}, {14, {0, 384, 512, 768}}, {16, {0, 384, 512, 768}},
          {1, {512, 384, 640, 768}}, {2, {640, 384, 736, 528}}},
         42},
        {"town1",
         1024,
         768,
         [](Canvas& c) {
           PaintCrowStrip(c, 768, 0);
           PaintCrowTrees(c, "town1");
         },
         {},
         17},
        {"chsel1",
         1024,
         1536,
         [](Canvas& c) {
           PaintBigTree(c);
           PaintCrowStrip(c, 700, 1400);
           PaintCrowTrees(c, "chsel1");
         },
         {{4, {0, 0, 1024, 512}}},
         28},
        {"chsel2",
         1024,
         1536 + kCrowCellHeight,
         [](Canvas& c) {
           PaintClearing(c);
           PaintCrowStrip(c, 0, 1536);
           PaintCrowTrees(c, "chsel2");
         },
         {{1, {0, 0, 1024, 512}}},
         32},
        {"chsel3", 1024, 512, [](Canvas& c) { PaintMidTrees(c); }, {{1, {0, 0, 1024, 512}}}, 1},
    };
    for (PolySheet& sheet : s) {
      const std::string name = sheet.file;
      // The crows' and clouds' boxes are added here by helpers, not listed above. The offsets in
      // the lines below have to equal those passed to PaintClouds and PaintCrowStrip for the same
      // sheet, or the polygons would cut the wrong pixels.
      AddCrowTreePolygons(sheet.polygons, name);
      if (name == "cathedral2") AddCloudPolygons(sheet.polygons, 448, 512);
      if (name == "town4") CrowsOf(sheet.polygons, {18, 23, 28}, 736, 384);
      if (name == "town1") CrowsOf(sheet.polygons, {3, 8, 13}, 768, 0);
      if (name == "chsel1") CrowsOf(sheet.polygons, {13, 18}, 700, 1400);
      // The last crow takes 28 to 32, exactly up to this sheet's lastIndex. PolygonFile stops at
      // lastIndex, so a further crow needs that number raised as well.
      if (name == "chsel2") CrowsOf(sheet.polygons, {13, 18, 23, 28}, 0, 1536);
    }
    return s;
  }();
  return sheets;
}

std::string PolyFile(const std::string& sheet) { return "textures\\town_poly\\" + sheet + ".ptx"; }
// The three files form a chain: the .ptx names the .tex, and the .tex names the .png. Building the
// names only in these functions keeps the links and the written files in step.
std::string PolyImage(const std::string& sheet) { return "textures\\town_poly\\" + sheet + ".png"; }
std::string PolyTextureName(const std::string& sheet) { return "textures\\town_poly\\" + sheet + ".tex"; }

// The polygon-texture file: its texture's name, then polygon 0 over the whole texture and a
// rectangle (two triangles) for each index.
std::vector<uint8_t> PolygonFile(const PolySheet& sheet) {
  // Written in reading order: 4 bytes of magic, the version byte, the texture name with its length
  // in front, the polygon count and the sheet's size. Each polygon then takes 112 bytes: its box
  // and middle in 12, the vertex count in 4 and six vertices of 16.
  std::vector<uint8_t> out(PolygonTexture::kMagic, PolygonTexture::kMagic + 4);
  out.push_back(PolygonTexture::kVersion);
  auto u32 = [&out](uint32_t v) {
    uint8_t b[4];
    StoreLE<uint32_t>(b, v);
    out.insert(out.end(), b, b + 4);
  };
  auto u16 = [&out](int v) {
    uint8_t b[2];
    // Values are cut to 16 bits, so the boxes work only for sheets less than 65536 pixels on a
    // side.
    StoreLE<uint16_t>(b, static_cast<uint16_t>(v));
    out.insert(out.end(), b, b + 2);
  };
  auto f32 = [&u32](float v) {
    uint32_t bits;
    // Copies the float's bits into an integer, so that floats go out in the same little-endian
    // order as the other numbers.
    std::memcpy(&bits, &v, 4);
    u32(bits);
  };
  const std::string texture = PolyTextureName(sheet.file);
  u32(uint32_t(texture.size()));
  out.insert(out.end(), texture.begin(), texture.end());
  // One more than the last index, because polygon 0 is counted too.
  u32(uint32_t(sheet.lastIndex + 1));
  u32(sheet.width);
  u32(sheet.height);
  // The transparent corner every unpainted index cuts.
  const Rect blank{int(sheet.width) - 3, int(sheet.height) - 3, int(sheet.width) - 1, int(sheet.height) - 1};
  for (int index = 0; index <= sheet.lastIndex; ++index) {
    // The default when the sheet gives the index no box. For a 1024 x 768 sheet the blank is 1021
    // to 1023 across and 765 to 767 down, inside the 4 x 4 corner that BuildSampleTownContent
    // clears.
    Rect r = index == 0 ? Rect{0, 0, int(sheet.width), int(sheet.height)} : blank;
    // A pixel in from each edge, so that filtering does not bleed the neighbouring picture in.
    if (auto it = sheet.polygons.find(index); it != sheet.polygons.end())
      r = {it->second.x0 + 1, it->second.y0 + 1, it->second.x1 - 1, it->second.y1 - 1};
    u16(r.x0), u16(r.y0), u16(r.x1), u16(r.y1);
    // The middle of the box, counted from its own corner and rounded up. The moon's box from 0 to
    // 192 shrinks to 1 to 191, which gives (190 + 1) / 2 = 95.
    u16((r.x1 - r.x0 + 1) / 2), u16((r.y1 - r.y0 + 1) / 2);
    u32(6);
    // Two triangles that share the diagonal from the top left to the bottom right corner, both
    // wound the same way.
    const int corners[6][2] = {{r.x0, r.y0}, {r.x0, r.y1}, {r.x1, r.y1}, {r.x0, r.y0}, {r.x1, r.y1}, {r.x1, r.y0}};
    for (const auto& p : corners) {
      // A vertex's position counts from the box's corner, while its texture coordinates are
      // fractions of the whole sheet.
      u32(uint32_t(p[0] - r.x0));
      u32(uint32_t(p[1] - r.y0));
      f32(float(p[0]) / float(sheet.width));
      f32(float(p[1]) / float(sheet.height));
    }
  }
  return out;
}

// ---- the scene

// The scene is written in units three times the town's in two parts, each moved into the town by
// its shift: the clearing of the character-select view stands in front of the town, so that the
// camera's depth tells the volumetric light's zones ("Town Mid" to "CrossCut"), and each part sits
// where its crows' trees seat them. Placed parts are given in the town's own units.
enum Part : uint8_t { kClearing, kTownPart, kPlaced };

// Scales by a third and then shifts, except for placed parts. "Select Char" at (-7000, 0, 0) in
// the clearing lands at about (416.7, -300, 300), and "Town Mid" at (0, 400, -3000) in the town at
// about (1600, 133.3, 2600), so the clearing's view stands in front of the town's.
Point3D<float> InTown(Part part, float x, float y, float z) {
  if (part == kPlaced) return {x, y, z};
  if (part == kClearing) return {x * kUnit + 2750, y * kUnit - 300, z * kUnit + 300};
  return {x * kUnit + 1600, y * kUnit, z * kUnit + 3600};
}

struct CameraSpot {
  const char* name;
  Part part;
  float x, y, z;
  Point3D<float> At() const { return InTown(part, x, y, z); }
};

const std::vector<CameraSpot>& CameraSpots() {
  // BuildSampleTownTree pairs this list by index with the camera frames it makes from it, and each
  // billboard gets one frame per entry. A new spot therefore adds a frame to all billboards.
  static const std::vector<CameraSpot> spots = {
      {"Hero", kClearing, -9500, 200, -1500},       {"PreHero", kClearing, -10500, 600, -3000},
      {"Forest", kClearing, -4500, 200, -1000},     {"Town Mid", kTownPart, 0, 400, -3000},
      {"Town Mid 1610", kTownPart, 0, 460, -3800},  {"CrossCut", kTownPart, 1800, 600, 4000},
      {"CathCloseup1", kTownPart, 2200, 500, 6000}, {"CathCloseup2", kTownPart, 2400, 900, 8000},
      {"CathCloseup3", kTownPart, 2500, 1300, 9500}, {"Healer", kTownPart, -1800, -200, 2300},
      {"Barmaid", kTownPart, 600, -150, 2000},      {"Sage", kTownPart, -600, -200, 2400},
      {"Gypsy", kTownPart, 1900, -300, 2300},       {"Portal", kTownPart, 3500, 0, 1200},
      {"Select Char", kClearing, -7000, 0, 0},      {"Create Char", kClearing, -7300, -150, 1200},
      {"Zoom Out", kPlaced, 1800, 250, 2100},       {"Intro1", kClearing, -13000, 2200, -6000},
      {"Intro2", kClearing, -11000, 1500, -4500},   {"Intro3", kClearing, -9000, 900, -3000},
      {"Intro4", kClearing, -8000, 400, -1500},     {"Intro5", kClearing, -7400, 150, -600},
      {"Intro6", kClearing, -7000, 0, 0},
  };
  return spots;
}

// A billboard of the sample: where it stands, the size of the polygon it is measured by and the
// picture's drawn scale (its pieces' and its own).
struct Placement {
  const char* name;
  Class* cls;
  Part part;
  float x, y, z;
  // Scaled by kUnit for all parts, placed ones too. That is why the sky, whose width is meant in
  // the town's own units, gives 16000 / kUnit.
  float drawnWidth;  // scene units the measured polygon covers
  int polygonWidth;  // that polygon's width in pixels
  // Divided out again when the billboard's width is worked out, so a piece drawn at twice the
  // scale still covers drawnWidth.
  float pieceScale;  // the scale the billboard draws that polygon at
  float fogCap = 0.6f;
};

// Fog grows with the depth in front of the camera, up to the billboard's cap.
float FogAt(float z, float cap, const CameraSpot& camera) {
  // Full fog would need a depth of about 6667. From "Town Mid" at z 2600 the healer's house at z
  // 5100 gets 2500 / 6667 = 0.375; the sky at 13700 would pass 1 and is held at its cap of 0.1. A
  // billboard behind the camera comes out negative and gets 0.
  return std::clamp((z - camera.At().z) / (20000.0f * kUnit), 0.0f, cap);
}

std::vector<Placement> Placements() {
  return {
      {"sky", EmwTownSkyBillboard::StaticClass(), kPlaced, 500, 900, 13700, 16000 / kUnit, 1024, 1.0f, 0.1f},
      {"cath_bill_4", EmwTownMountainsBillboard::StaticClass(), kTownPart, -3000, 1400, 30000, 36000, 1024, 2.0f},
      {"Moon", EmwTownMoonBillboard::StaticClass(), kTownPart, 5000, 4600, 28000, 2400, 192, 1.0f, 0.15f},
      {"cath_bill_3", EmwTownCathedralBillboard::StaticClass(), kTownPart, 2600, 1600, 14000, 4400, 512, 1.0f},
      {"town_bill_8", EmwTownBillboard::StaticClass(), kTownPart, -500, 390, 10000, 14000, 1024, 1.0f},
      {"town_bill_4", EmwTownBillboard::StaticClass(), kTownPart, 0, -375, 7000, 10000, 1024, 1.0f},
      {"healer_house", EmwTownHealerBillboard::StaticClass(), kTownPart, -1800, 0, 4500, 1600, 384, 2.0f},
      {"barmaid_house", EmwTownBarmaidBillboard::StaticClass(), kTownPart, 600, 112, 4200, 1900, 512, 2.0f},
      {"town_bill_2", EmwTownGypsyBillboard::StaticClass(), kTownPart, 1900, -250, 3300, 1000, 320, 1.0f},
      // The street lamp, with the crow of its name on its hood.
      {"town_bill_7", EmwTownBillboard::StaticClass(), kPlaced, 2174, -320, 4467, 366, 128, 1.0f},
      {"chsel_bill_5", EmwTownBillboard::StaticClass(), kClearing, -7000, 100, 6000, 6000, 1024, 1.0f},
      {"chsel_bill_3", EmwTownBillboard::StaticClass(), kClearing, -7000, 0, 3500, 3600, 1024, 1.0f},
      {"chsel_bill_2", EmwTownBillboard::StaticClass(), kClearing, -7000, 0, 3400, 3600, 1024, 1.0f},
      {"chsel_bill_8", EmwTownBillboard::StaticClass(), kClearing, -7000, 0, 1600, 1700, 1024, 1.0f},
      {DskTown::kCharactersBillboard, DskTownCharBillboard::StaticClass(), kClearing, -7000, -250, 2500, 1500, 1024,
       1.0f},
  };
}

void AddHeroWidgets(DskTownCharBillboard* billboard) {
  for (int i = 0; i < 3; ++i) {
    auto* widget = new DskCharacterWidget("hero_" + std::to_string(i));
    // The step is 600 / 3 = 200, the width of a widget, so the three stand side by side at -300,
    // -100 and 100 and together span -300 to 300 around the billboard's origin.
    widget->SetPosition({(float(i) - 1.0f) * 600.0f * kUnit - 100, -300, 0});
    widget->SetSize({200, 400});
    billboard->InsertObject(widget, DskTownCharBillboard::WIDGETS, 1);
  }
}

// ---- the people

enum PeopleSprite : uint32_t { kHealerFigure = 1, kBarmaidFigure, kSageFigure, kGypsyFigure, kEyesOpen, kEyesClosed, kGlow, kPeopleSpriteCount };

void PaintPerson(Canvas& c, uint32_t robe, uint32_t hood) {
  const float w = float(c.Width()), h = float(c.Height());
  // All shapes are fractions of the canvas, and the order matters: the face covers the robe's top
  // and the hood covers the upper face. On the 120 x 300 sprite the face's middle is at y 66, the
  // height the eyes of BuildPerson are placed for.
  c.FillPolygon({{w * 0.2f, h}, {w * 0.35f, h * 0.3f}, {w * 0.65f, h * 0.3f}, {w * 0.8f, h}}, robe);
  c.FillCircle(w * 0.5f, h * 0.22f, w * 0.18f, 0xFFE8C09Au);
  c.FillPolygon({{w * 0.28f, h * 0.28f}, {w * 0.5f, h * 0.04f}, {w * 0.72f, h * 0.28f}}, hood);
}

bool BuildPeopleTexture(AtlasFiles& out, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  // Robe and hood colours in the order of the enum's four figures. The loop reaches each sprite as
  // kHealerFigure + i, so the enum's figures have to stay consecutive and in this order.
  const std::pair<uint32_t, uint32_t> looks[4] = {
      {0xFF4A6A3Au, 0xFF2E4426u}, {0xFF8A3A2Au, 0xFF5A2418u}, {0xFF3A3A6Au, 0xFF24244Au}, {0xFF7A2A5Au, 0xFF4A1A3Au}};
  for (uint32_t i = 0; i < 4; ++i)
    art[kHealerFigure + i] = {120, 300, 60, 300, [look = looks[i]](Canvas& c) { PaintPerson(c, look.first, look.second); }};
  art[kEyesOpen] = {24, 8, -1, -1, [](Canvas& c) {
                      c.FillCircle(6, 4, 3, 0xFF202020u);
                      c.FillCircle(18, 4, 3, 0xFF202020u);
                    }};
  art[kEyesClosed] = {24, 8, -1, -1, [](Canvas& c) {
                        c.StrokeLine(2, 4, 10, 4, 1.5f, 0xFF202020u);
                        c.StrokeLine(14, 4, 22, 4, 1.5f, 0xFF202020u);
                      }};
  art[kGlow] = {64, 64, -1, -1, [](Canvas& c) { c.Glow(32, 32, 30, 30, 0x80FFD080u); }};
  // The sprite count is the enum's last value, 8, and so includes number 0, for which no picture
  // is given.
  return BuildSpriteSheet(art, 512, kPeopleSpriteCount, kGlow, kTownPeopleImage, kTownPeopleTable, out, error);
}

struct PersonLook {
  const char* file;
  uint32_t figure;
  std::vector<const char*> lightLayers;  // every light layer name of the type
};

SpriteComponent* AddSprite(Animation* animation, AnimObjLayer* layer, Texture* texture, const std::string& name,
                           uint32_t sprite) {
  // Makes a sprite that shows one fixed picture and hooks it up twice: the animation draws it, and
  // the layer, if there is one, can act on it. Calls made earlier for the same animation end up on
  // top, so the callers' order sets what covers what.
  auto* component = new SpriteComponent(name);
  component->SetTexture(texture);
  component->sprite_id_min = component->sprite_id_max = static_cast<uint16_t>(sprite);
  // The town sets the alpha of a layer's colour keys: every sprite has one.
  component->color_keys.SetKey(0.0f, Color(0xFFFFFFFFu));
  animation->InsertObject(component, Animation::RENDER_COMPONENTS, 1);
  if (layer) layer->InsertObject(component, AnimObjLayer::COMPONENTS, 1);
  return component;
}

bool BuildPerson(const fs::path& dskFolder, const PersonLook& look, std::string& error) {
  StrongRef<Texture> texture(new Texture(kTownPeopleTexture));
  StrongRef<AnimObj> person(new AnimObj(look.file));
  std::map<std::string, AnimObjLayer*> layers;
  // The four layers each person has; the person's own light layers are added after them. The names
  // are also the keys by which the sprites find their layer below, so they have to match exactly.
  std::vector<std::string> names = {"body", "glow", "eyes_closed", "eyes_open"};
  for (const char* light : look.lightLayers) names.push_back(light);
  for (const std::string& name : names) {
    auto* layer = new AnimObjLayer(name);
    person->InsertObject(layer, AnimObj::LAYERS, 1);
    layer->SetEnabledByDefault(true);
    layers[name] = layer;
  }
  struct Motion {
    const char* name;
    float length;
    float bob;  // how far the figure dips at mid-animation
  };
  // Each motion is built alike and differs only in its length and dip. Component names start with
  // the motion's name, which keeps them apart between the animations.
  for (const Motion& motion : {Motion{"idle", 3.0f, 2}, Motion{"nod", 0.8f, 10}, Motion{"hello", 1.2f, 16},
                               Motion{"joy", 1.0f, 24}}) {
    auto* animation = new Animation(motion.name);
    animation->length = motion.length;
    person->InsertObject(animation, AnimObj::ANIMATIONS, 1);
    // The first render component is drawn on top.
    const std::string prefix = motion.name;
    // The eyes are added before the figure; the other way round the face would hide them.
    for (auto [layer, sprite] : {std::pair{"eyes_open", kEyesOpen}, std::pair{"eyes_closed", kEyesClosed}}) {
      SpriteComponent* eyes = AddSprite(animation, layers[layer], texture.Get(), prefix + "_" + layer, sprite);
      // Counted up from the feet: on a figure 300 high, -236 is y 64, just above the face's
      // middle. The middle key adds the same dip as the figure's own, so the eyes stay on the
      // face: in "nod" they go to -226 while the figure goes to 10.
      eyes->position_keys.SetKey(0.0f, {0.0f, -236.0f});
      eyes->position_keys.SetKey(0.5f, {0.0f, -236.0f + motion.bob});
      eyes->position_keys.SetKey(1.0f, {0.0f, -236.0f});
    }
    SpriteComponent* figure = AddSprite(animation, layers["body"], texture.Get(), prefix + "_figure", look.figure);
    figure->position_keys.SetKey(0.0f, {0.0f, 0.0f});
    figure->position_keys.SetKey(0.5f, {0.0f, motion.bob});
    figure->position_keys.SetKey(1.0f, {0.0f, 0.0f});
    SpriteComponent* glow = AddSprite(animation, layers["glow"], texture.Get(), prefix + "_glow", kGlow);
    glow->position_keys.SetKey(0.0f, {0.0f, -150.0f});
    // A greeting sparkles about the person's head and chimes a moment after it starts.
    if (prefix == "hello") {
      // Added after the eyes, the figure and the glow, so it is drawn beneath them, but above the
      // lights that follow.
      auto* sparkle = new ParticleComponent("hello_sparkle");
      sparkle->SetEffect(StrongRef<ParticleEffect>(new ParticleEffect(kSparkBurstEffect)).Get());
      sparkle->position_keys.SetKey(0.0f, {0.0f, -236.0f});
      animation->InsertObject(sparkle, Animation::RENDER_COMPONENTS, 1);
      layers["body"]->InsertObject(sparkle, AnimObjLayer::COMPONENTS, 1);
      auto* chime = new SoundComponent("hello_chime");
      chime->SetSound(StrongRef<Sound>(new Sound(kPersonGreetingSound)).Get());
      chime->event_time = 0.2f;
      chime->min_pitch = 0.95f;
      chime->max_pitch = 1.05f;
      animation->InsertObject(chime, Animation::EVENT_COMPONENTS, 1);
    }
    for (const char* light : look.lightLayers) {
      SpriteComponent* lit = AddSprite(animation, layers[light], texture.Get(), prefix + "_" + light, kGlow);
      // The layer name's last letter picks the side: "lights_b" is placed 40 to the right, while
      // names ending in another letter, such as "lights_h", go 40 to the left. The name must not
      // be empty, since its last character is read.
      lit->position_keys.SetKey(0.0f, {light[std::strlen(light) - 1] == 'b' ? 40.0f : -40.0f, -150.0f});
    }
  }
  std::string relative = look.file;
  // The path is stored with backslashes, which not all platforms treat as separators; forward
  // slashes let the file system split it into folder and file.
  for (char& ch : relative)
    if (ch == '\\') ch = '/';
  return SaveObjectTree(dskFolder / relative, person.Get(), error);
}

// A soft evening drone with a slow swell of wind, looping cleanly over four seconds.
std::vector<float> AmbientSamples() {
  constexpr int kSeconds = 4;
  std::vector<float> samples(size_t(kSoundRate) * kSeconds);
  // A fixed start value makes the noise, and so the written file, the same on each build.
  uint32_t noise = 12345u;
  float low = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const float t = float(i) / float(kSoundRate);
    noise = noise * 1664525u + 1013904223u;
    // Uses the upper 24 bits, scaled to the range from -1 up to, but not including, 1.
    const float white = float(noise >> 8) / float(1u << 24) * 2.0f - 1.0f;
    // Each sample moves the value only 2 per cent of the way towards the noise, which takes out
    // the high frequencies and leaves a soft rush of wind.
    low += (white - low) * 0.02f;
    // Goes from 0 at the start to 1 after two seconds and back to 0 at the end, so the noise is
    // silent where the loop joins. The tones join up as well: 110 and 165 cycles a second make 440
    // and 660 whole cycles in four seconds. The weights add up to 0.33, far from clipping.
    const float swell = 0.5f - 0.5f * std::cos(2.0f * 3.14159265f * t / float(kSeconds));
    samples[i] = 0.05f * std::sin(2.0f * 3.14159265f * 110.0f * t) + 0.03f * std::sin(2.0f * 3.14159265f * 165.0f * t) +
                 0.25f * low * swell;
  }
  return samples;
}

}  // namespace

bool EncodePng(const Canvas& canvas, std::vector<uint8_t>& png, std::string& error) {
  // Image() is called on a canvas that is not const; the pixels are only read here.
  Canvas& image = const_cast<Canvas&>(canvas);
  png_image info{};
  info.version = PNG_IMAGE_VERSION;
  info.width = image.Width();
  info.height = image.Height();
  // Matches the byte order in which Solid stores a colour.
  info.format = PNG_FORMAT_BGRA;
  info.flags = PNG_IMAGE_FLAG_FAST;  // the content is built in every test that needs it
  png_alloc_size_t size = 0;
  // The first call has no buffer and only finds out the size needed; the second writes into a
  // buffer of that size. The 0 before the last argument tells libpng that the rows follow each
  // other without padding.
  if (!png_image_write_to_memory(&info, nullptr, &size, 0, image.Image().pixels, 0, nullptr)) {
    error = "cannot encode a PNG";
    return false;
  }
  png.resize(size);
  if (!png_image_write_to_memory(&info, png.data(), &size, 0, image.Image().pixels, 0, nullptr)) {
    error = "cannot encode a PNG";
    return false;
  }
  // The second call stores the number of bytes it really wrote, so the vector is cut to that.
  png.resize(size);
  return true;
}

const std::vector<std::string>& SampleTownCameraFrames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const CameraSpot& spot : CameraSpots()) out.push_back(spot.name);
    return out;
  }();
  return names;
}

const std::vector<std::string>& SampleTownPolygonTextures() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    // The name carries the ending but not the folder, unlike PolyFile.
    for (const PolySheet& sheet : Sheets()) out.push_back(std::string(sheet.file) + ".ptx");
    return out;
  }();
  return names;
}

bool BuildSampleTownTree(std::vector<uint8_t>& bytes, std::string& error) {
  StrongRef<DskTown> town(new DskTown("town"));
  // The painted trees lean a little in the wind, never far.
  town->treeSkewMin = -0.02f;
  town->treeSkewMax = 0.05f;
  std::vector<EmwTownCameraFrame*> cameras;
  // The cameras come first, because each billboard frame made below points at one of them.
  // `cameras` keeps the order of CameraSpots, so one index serves both.
  for (const CameraSpot& spot : CameraSpots()) {
    auto* frame = new EmwTownCameraFrame(spot.name);
    frame->position = spot.At();
    town->InsertObject(frame, EmwTown::CAMERA_FRAMES, 1);
    cameras.push_back(frame);
  }
  // Makes one billboard of the given class with a frame for each camera and adds it to the town.
  // AddTownLifeBillboards gets the same function, so its billboards follow the same rules. The
  // result is null when the class does not make a town billboard.
  const PlaceBillboard place = [&](const char* name, Class* cls, Point3D<float> at, float width, float height,
                                   float fogCap) -> EmwTownBillboard* {
    Vyr::Object* made = cls->CreateObjInstance(name);
    auto* billboard = Cast<EmwTownBillboard>(made);
    if (!billboard) {
      // The object was made but is of the wrong class and will not be added to the town, so it is
      // released here.
      if (made) made->Release();
      return nullptr;
    }
    billboard->referenceWidth = kReferenceWidth;
    for (size_t i = 0; i < cameras.size(); ++i) {
      auto* frame = new EmwTownBillboardFrame(CameraSpots()[i].name);
      frame->SetMasterFrame(cameras[i]);
      // Place and size are the same in all views; only the fog differs, as it depends on the
      // camera's depth.
      frame->position = at;
      frame->width = width;
      frame->height = height;
      frame->fogPower = FogAt(at.z, fogCap, CameraSpots()[i]);
      billboard->InsertObject(frame, EmwTownBillboard::FRAMES, 1);
    }
    town->InsertObject(billboard, EmwTown::BILLBOARDS, 1);
    return billboard;
  };
  for (const Placement& p : Placements()) {
    // The measured polygon covers drawnWidth: width / reference width x piece scale x pixels.
    const float width = p.drawnWidth * kUnit / (float(p.polygonWidth) * p.pieceScale) * float(kReferenceWidth);
    EmwTownBillboard* billboard = place(p.name, p.cls, InTown(p.part, p.x, p.y, p.z), width, width, p.fogCap);
    if (!billboard) {
      error = std::string("cannot make the town billboard ") + p.name;
      return false;
    }
    // Only the characters' billboard carries the hero widgets; for the others the cast gives null.
    if (auto* characters = Cast<DskTownCharBillboard>(billboard)) AddHeroWidgets(characters);
  }
  // Has to come before the sorting, so that these billboards are sorted in with the rest.
  if (!AddTownLifeBillboards(place, error)) return false;
  town->SortBillboards();
  if (!TreeBytes(town.Get(), bytes)) {
    error = "cannot write the town's tree";
    return false;
  }
  return true;
}

// The night sky behind the mountains: sprite 1 of its texture.
bool BuildSkyTexture(const fs::path& dskFolder, std::string& error) {
  Canvas canvas(1024, 512);
  PaintSky(canvas);
  std::vector<uint8_t> png;
  if (!EncodePng(canvas, png, error)) return false;
  // Two records, because the sky is sprite 1 and the table counts from 0; both cover the whole
  // picture, with the hot point in its middle.
  std::vector<SpriteRecord> sprites(2);
  for (SpriteRecord& r : sprites) {
    r.width = 1024, r.height = 512, r.hotX = 512, r.hotY = 256;
    r.left = 0, r.top = 0, r.right = 1, r.bottom = 1;
  }
  StrongRef<VectorFile> table(new VectorFile());
  WriteSpriteTable(*table, sprites, canvas.Width(), canvas.Height());
  // A text of two lines: "c:" names the image and "s:" the sprite table. The polygon sheets'
  // descriptors have only the first line, as their pieces come from the .ptx file.
  const std::string descriptor = std::string("c:") + kTownSkyImage + "\ns:" + kTownSkyTable + "\n";
  return WriteNamedFile(dskFolder, kTownSkyImage, png, error) &&
         WriteNamedFile(dskFolder, kTownSkyTable, table->Bytes(), error) &&
         WriteNamedFile(dskFolder, EmwTownSkyBillboard::kSkyTexture, {descriptor.begin(), descriptor.end()}, error);
}

bool BuildSampleTownContent(const std::string& dskFolderName, std::string& error) {
  const fs::path dskFolder(dskFolderName);
  for (const PolySheet& sheet : Sheets()) {
    Canvas canvas(sheet.width, sheet.height);
    // The whole sheet is painted before the corner is cleared; in the other order a picture that
    // reaches the corner would show up in the unpainted polygons.
    sheet.paint(canvas);
    // The corner unpainted indices cut stays clear.
    for (uint32_t y = sheet.height - 4; y < sheet.height; ++y)
      for (uint32_t x = sheet.width - 4; x < sheet.width; ++x)
        std::memset(canvas.Image().pixels + (size_t(y) * sheet.width + x) * 4, 0, 4);
    std::vector<uint8_t> png;
    if (!EncodePng(canvas, png, error)) return false;
    const std::string descriptor = "c:" + PolyImage(sheet.file) + "\n";
    // Stops at the first file that cannot be written. Files written earlier stay in the folder, so
    // a failed build can leave the content incomplete.
    if (!WriteNamedFile(dskFolder, PolyImage(sheet.file), png, error) ||
        !WriteNamedFile(dskFolder, PolyTextureName(sheet.file), {descriptor.begin(), descriptor.end()}, error) ||
        !WriteNamedFile(dskFolder, PolyFile(sheet.file), PolygonFile(sheet), error))
      return false;
  }
  AtlasFiles people;
  // The atlas must be built before its three files can be written, and all of it comes before the
  // people, whose sprites refer to this texture by name.
  if (!BuildPeopleTexture(people, error) || !WriteNamedFile(dskFolder, kTownPeopleTexture, people.descriptor, error) ||
      !WriteNamedFile(dskFolder, kTownPeopleImage, people.image, error) ||
      !WriteNamedFile(dskFolder, kTownPeopleTable, people.spriteTable, error))
    return false;
  // Each layer ending in "b" puts its light on the right, the others on the left, as BuildPerson
  // reads the last letter.
  const PersonLook looks[4] = {
      {"animations\\healer.vyr", kHealerFigure, {"eyes_closed_lights_h", "eyes_open_lights_h", "lights_h"}},
      {"animations\\barmaid.vyr",
       kBarmaidFigure,
       {"eyes_closed_lights_h", "eyes_closed_lights_b", "eyes_open_lights_h", "eyes_open_lights_b", "lights_h",
        "lights_b"}},
      {"animations\\sage.vyr", kSageFigure, {"eyes_closed_lights_s", "eyes_open_lights_s", "lights_s"}},
      {"animations\\gypsy.vyr",
       kGypsyFigure,
       {"eyes_closed_lights_h", "eyes_closed_lights_g", "eyes_closed_lights_b", "eyes_open_lights_h",
        "eyes_open_lights_g", "eyes_open_lights_b", "lights_h", "lights_g", "lights_b"}},
  };
  for (const PersonLook& look : looks)
    if (!BuildPerson(dskFolder, look, error)) return false;
  if (!BuildSkyTexture(dskFolder, error) || !BuildTownLifeContent(dskFolderName, error)) return false;
  std::vector<uint8_t> ambient;
  // The samples are encoded first; a failed encoding skips the write and leaves its message in
  // `error`.
  if (!EncodeVorbis(AmbientSamples(), ambient, error) || !WriteNamedFile(dskFolder, kTownAmbientMusic, ambient, error))
    return false;
  struct Cue {
    const char* name;
    Tone tone;
  };
  // Most names are constants of the billboards themselves and the greeting's is the one
  // BuildPerson uses, so each sound lands in the file its user asks for.
  for (const Cue& cue : {Cue{EmwTownCharacterBillboard::kAppearSound, {0.5f, 520, 780, 0.3f, 5}},
                         Cue{EmwTownBarmaidBillboard::kSignSound, {0.4f, 180, 150, 0.35f, 7}},
                         Cue{EmwTownHealerBillboard::kBarrelSound, {0.3f, 90, 70, 0.45f, 10}},
                         Cue{kPersonGreetingSound, {0.35f, 880, 1320, 0.25f, 4}}}) {
    std::vector<uint8_t> ogg;
    if (!BuildTone(cue.tone, ogg, error) || !WriteNamedFile(dskFolder, cue.name, ogg, error)) return false;
  }
  return true;
}

}  // namespace Vyr::Content
