// The launcher avatars of this game: the table the avatar manager reads and one portrait texture per
// avatar, a flat bust with the headgear that tells the figures apart.
#include <cstdio>
#include <string>

#include "tools/content_builder/canvas.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/font_raster.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

// The figures below use fixed coordinates around x 64 and do not scale with this value.
constexpr uint32_t kSize = static_cast<uint32_t>(kAvatarSide);

enum class Headgear { kNone, kHelmet, kGoggles, kHood, kWideHat, kTricorn, kCowl, kPointedHat, kCrown };

// The rows of kPortraits fill these fields by position. Swapping two colours there, or two fields
// here, would still compile and only show in the picture. Id, type and price go into the table,
// the rest steers the drawing.
struct Portrait {
  int32_t id;
  int32_t type;
  int32_t price;
  uint32_t groundTop, groundBottom;
  uint32_t skin, hair, garment, trim;
  Headgear headgear;
};

// Earned one by one in id order, each for a higher score; the first two are free. The last is the
// special one.
constexpr Portrait kPortraits[] = {
    {1, 0, 0, 0xFF5A3A2Au, 0xFF1E120Cu, 0xFFE8B890u, 0xFF4A2A18u, 0xFF8A2A22u, 0xFFB8B8C0u, Headgear::kHelmet},
    {2, 0, 0, 0xFF3A4A5Au, 0xFF121A22u, 0xFFD8A078u, 0xFFB06A2Au, 0xFF6A4A2Au, 0xFFD8B070u, Headgear::kGoggles},
    {3, 0, 100, 0xFF2A3A2Au, 0xFF0C140Cu, 0xFFC89878u, 0xFF2A2A2Au, 0xFF34402Eu, 0xFF8AA070u, Headgear::kHood},
    {4, 0, 250, 0xFF6A4A1Au, 0xFF24180Au, 0xFFF0C8A0u, 0xFF8A8A8Au, 0xFF2A3A5Au, 0xFFE8BC82u, Headgear::kWideHat},
    {5, 0, 500, 0xFF4A1A3Au, 0xFF180814u, 0xFFE0B090u, 0xFF1A1A1Au, 0xFF2A2A4Au, 0xFFC0303Cu, Headgear::kTricorn},
    {6, 0, 1000, 0xFF3A3A44u, 0xFF101014u, 0xFFE4DCC8u, 0xFF000000u, 0xFF5A4A3Au, 0xFFA08A60u, Headgear::kCowl},
    {7, 0, 2000, 0xFF6A2A14u, 0xFF200A04u, 0xFFECC4A8u, 0xFFC04A1Au, 0xFF3A1A3Au, 0xFFFFA040u, Headgear::kPointedHat},
    {8, 1, 3500, 0xFF1A1040u, 0xFF8A3C28u, 0xFFE8B890u, 0xFFE8E0D0u, 0xFF5A1A6Au, 0xFFFFE2A8u, Headgear::kCrown},
};

// A point is inside when its offsets, each divided by its radius, have squares adding up to at
// most 1. Both radii must therefore be above zero.
void Ellipse(Canvas& c, float cx, float cy, float rx, float ry, uint32_t colour) {
  c.FillShape(
      cx - rx, cy - ry, cx + rx, cy + ry,
      [=](float x, float y) { return (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry) <= 1; },
      [colour](float, float) { return colour; });
}

// Head and shoulders: the garment with its collar trim, the neck, the face.
void Bust(Canvas& c, const Portrait& p) {
  c.Glow(64, 56, 58, 48, Fade(Mix(p.groundTop, 0xFFFFFFFFu, 0.35f), 0.6f));
  Ellipse(c, 64, 140, 56, 46, p.garment);
  // The neck lies over the garment, whose top is at y 94, and under the face, whose chin reaches y
  // 85. That is why it is painted between the two.
  c.FillRect(56, 78, 72, 100, Mix(p.skin, 0xFF000000u, 0.25f));
  c.FillPolygon({{48, 96}, {64, 116}, {80, 96}, {74, 94}, {64, 106}, {54, 94}}, p.trim);
  Ellipse(c, 64, 60, 21, 25, p.skin);
  const uint32_t eye = 0xFF1A0E08u;
  c.FillCircle(56, 60, 2.6f, eye);
  c.FillCircle(72, 60, 2.6f, eye);
  c.StrokeLine(60, 75, 68, 75, 1.6f, Mix(p.skin, 0xFF400000u, 0.45f));
}

// Expects Bust to have been drawn already: the headgear covers parts of the face, and some cases
// paint eyes or skin again on top.
void DrawHeadgear(Canvas& c, const Portrait& p) {
  const uint32_t shade = Mix(p.trim, 0xFF000000u, 0.45f);
  switch (p.headgear) {
    case Headgear::kNone:
      break;
    case Headgear::kHelmet:
      // The dome is a circle of radius 25 around (64, 58), cut off at y 56. Its top is at y 33, so
      // the blend starts at 0 there and reaches 23 / 25 = 0.92 at the cut.
      c.FillShape(
          40, 30, 88, 58,
          [](float x, float y) { return y <= 56 && (x - 64) * (x - 64) + (y - 58) * (y - 58) <= 25 * 25; },
          [&p](float, float y) { return Mix(p.trim, 0xFF5A5A64u, (y - 33) / 25); });
      c.FillRect(39, 52, 89, 57, shade);
      c.FillRect(62, 52, 66, 70, p.trim);
      break;
    case Headgear::kGoggles:
      // Hair, strap and lenses follow in this order because each overlaps the one before.
      Ellipse(c, 64, 42, 22, 12, p.hair);
      c.FillRect(42, 42, 86, 47, 0xFF3A2A1Au);
      for (float x : {55.0f, 73.0f}) {
        c.FillCircle(x, 44, 7, p.trim);
        c.FillCircle(x, 44, 4.5f, 0xFF7AC8E8u);
      }
      break;
    case Headgear::kHood:
      // The hood is a large ellipse with a smaller one left open. The opening is 19 wide from its
      // centre against the face's 21, so the cloth overlaps the cheeks. Dividing by 140 keeps the
      // shading mild: at the lower end, y 108, it is 84 / 140 = 0.6.
      c.FillShape(
          30, 24, 98, 120,
          [](float x, float y) {
            bool outer = (x - 64) * (x - 64) / (34.0f * 34.0f) + (y - 66) * (y - 66) / (42.0f * 42.0f) <= 1;
            bool face = (x - 64) * (x - 64) / (19.0f * 19.0f) + (y - 66) * (y - 66) / (24.0f * 24.0f) <= 1;
            return outer && !face;
          },
          [&p](float, float y) { return Mix(p.garment, 0xFF0A0A0Au, (y - 24) / 140); });
      // The face sinks into the hood's shadow, the eyes catch the light.
      Ellipse(c, 64, 58, 19, 12, 0x90000000u);
      // The shadow has just covered the eyes from Bust, so they are painted again in the same
      // places.
      c.FillCircle(56, 60, 2, 0xFFD8F0A0u);
      c.FillCircle(72, 60, 2, 0xFFD8F0A0u);
      break;
    case Headgear::kWideHat:
      Ellipse(c, 64, 42, 40, 8, p.garment);
      c.FillRoundRect(46, 18, 82, 42, 6, p.garment);
      c.FillRect(46, 34, 82, 39, p.trim);
      break;
    case Headgear::kTricorn:
      c.FillPolygon({{30, 44}, {64, 22}, {98, 44}, {82, 40}, {64, 46}, {46, 40}}, p.hair);
      c.StrokeLine(30, 44, 64, 22, 2, p.trim);
      c.StrokeLine(64, 22, 98, 44, 2, p.trim);
      c.FillCircle(64, 32, 3, p.trim);
      break;
    case Headgear::kCowl:
      // Unlike the hood's, this opening is slightly larger than the face, 22 by 27 against 21 by
      // 25, and leaves it uncovered.
      c.FillShape(
          26, 22, 102, 128,
          [](float x, float y) {
            bool outer = (x - 64) * (x - 64) / (38.0f * 38.0f) + (y - 70) * (y - 70) / (48.0f * 48.0f) <= 1;
            bool face = (x - 64) * (x - 64) / (22.0f * 22.0f) + (y - 62) * (y - 62) / (27.0f * 27.0f) <= 1;
            return outer && !face;
          },
          [&p](float, float) { return p.garment; });
      // A bone-pale face with dark sockets.
      c.FillCircle(56, 60, 5, 0xFF2A2420u);
      c.FillCircle(72, 60, 5, 0xFF2A2420u);
      c.FillCircle(56, 60, 1.5f, p.trim);
      c.FillCircle(72, 60, 1.5f, p.trim);
      break;
    case Headgear::kPointedHat:
      // The long hair is painted over the face, so the face and eyes have to follow once more
      // before the hat.
      Ellipse(c, 64, 78, 26, 26, p.hair);
      Ellipse(c, 64, 60, 21, 25, p.skin);
      c.FillCircle(56, 60, 2.6f, 0xFF1A0E08u);
      c.FillCircle(72, 60, 2.6f, 0xFF1A0E08u);
      c.FillPolygon({{44, 42}, {70, 4}, {84, 42}}, p.garment);
      Ellipse(c, 64, 43, 36, 6, p.garment);
      c.FillRect(45, 36, 83, 40, p.trim);
      break;
    case Headgear::kCrown:
      Ellipse(c, 64, 44, 22, 10, p.hair);
      c.FillPolygon({{44, 44}, {42, 20}, {52, 32}, {64, 14}, {76, 32}, {86, 20}, {84, 44}}, p.trim);
      c.FillRect(44, 40, 84, 46, shade);
      c.FillCircle(64, 36, 3.4f, 0xFFC0303Cu);
      break;
  }
}

// Ids are padded to two digits, so 3 with "tex" gives textures\avatar_03.tex. snprintf cuts off a
// name too long for the buffer instead of writing past it.
std::string PortraitName(int32_t id, const char* extension) {
  char name[64];
  std::snprintf(name, sizeof name, "textures\\avatar_%02d.%s", id, extension);
  return name;
}

}  // namespace

std::vector<int32_t> AvatarIds() {
  std::vector<int32_t> ids;
  for (const Portrait& p : kPortraits) ids.push_back(p.id);
  return ids;
}

// Both names of an avatar differ only in the extension, and both accept ids that have no portrait.
std::string AvatarTexture(int32_t id) { return PortraitName(id, "tex"); }
std::string AvatarImage(int32_t id) { return PortraitName(id, "tga"); }

// The columns are in the header's order, type before id, which is not the order of the struct.
// Avatar 3 gives 0;3; then the game's id, then ;100 and a CRLF.
std::string BuildAvatarTable() {
  std::string csv = "type;id;origin;price\r\n";
  for (const Portrait& p : kPortraits)
    csv += std::to_string(p.type) + ";" + std::to_string(p.id) + ";" + std::to_string(kAvatarGameId) + ";" +
           std::to_string(p.price) + "\r\n";
  return csv;
}

// On failure it returns false with the reason in error. An unknown id or a font that will not open
// ends the call before out is touched.
bool BuildAvatarPortrait(const std::string& ttfPath, int32_t id, AtlasFiles& out, std::string& error) {
  Canvas canvas(kSize, kSize);
  if (id == 0) {
    // The stand-in for an avatar without a picture: a grey figure with a question mark.
    GlyphRasterizer mark;
    if (!mark.Open(ttfPath, 40)) {
      error = "cannot open the font " + ttfPath;
      return false;
    }
    canvas.FillRoundRectGradient(0, 0, kSize, kSize, 0, 0xFF4A4A4Au, 0xFF1A1A1Au);
    Ellipse(canvas, 64, 140, 56, 46, 0xFF6A6A6Au);
    Ellipse(canvas, 64, 60, 23, 27, 0xFF6A6A6Au);
    mark.DrawCentred(canvas, 64, 60, "?", 0xFFD0D0D0u);
  } else {
    const Portrait* portrait = nullptr;
    // The loop variable has to be a reference: the pointer then refers to the table itself and
    // stays valid after the loop, where the address of a copy would not.
    for (const Portrait& p : kPortraits)
      if (p.id == id) portrait = &p;
    if (!portrait) {
      error = "no avatar " + std::to_string(id);
      return false;
    }
    // The ground fills the whole canvas and would wipe out anything drawn earlier, so it comes
    // first, followed by the figure and then its headgear.
    canvas.FillRoundRectGradient(0, 0, kSize, kSize, 0, portrait->groundTop, portrait->groundBottom);
    Bust(canvas, *portrait);
    DrawHeadgear(canvas, *portrait);
  }
  return BuildSinglePicture(canvas, AvatarImage(id), out, error);
}

}  // namespace Vyr::Content
