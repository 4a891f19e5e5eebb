// The achievement icons: one medallion per achievement number, a flat emblem of what the
// achievement asks for on a coloured ground inside a gold ring.
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "tools/content_builder/canvas.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

constexpr uint32_t kSheetWidth = 1024;
// The emblems are drawn with fixed coordinates around 38, half of this size. Changing the size
// alone would move the ring and the ground but leave the emblems where they are.
constexpr int kIconSize = 76;
constexpr float kCentre = kIconSize / 2.0f;

// Colours carry their alpha in the top byte, so the shadow, with 0x90 there, is a little over half
// opaque.
constexpr uint32_t kGold = 0xFFE8BC82u;
constexpr uint32_t kBrightGold = 0xFFFFE2A8u;
constexpr uint32_t kShadow = 0x90000000u;

using Points = std::vector<std::pair<float, float>>;

// A new value needs a case in both PaletteOf and DrawEmblem: without the first it gets the grey
// fallback, without the second its medallion stays bare. kCrown is zero, so an entry left out at
// the end of kEmblems would silently become a crown.
enum class Emblem {
  kCrown,
  kHourglass,
  kSkull,
  kSword,
  kShield,
  kStar,
  kCard,
  kGear,
  kFlame,
  kCrystal,
  kHeart,
  kEye,
  kBolt,
  kMoon,
  kScroll,
  kCoin,
  kFlask,
  kChain,
};

// The emblem of each achievement, by number - 1. It follows what the game counts for it: runs and
// bosses, damage and block, deck shapes, party feats, contraptions.
constexpr Emblem kEmblems[kAchievementCount] = {
    Emblem::kCrown,     Emblem::kHourglass, Emblem::kCrown,   Emblem::kSkull,   Emblem::kSkull,    // 1-5
    Emblem::kBolt,      Emblem::kSword,     Emblem::kShield,  Emblem::kFlame,   Emblem::kScroll,   // 6-10
    Emblem::kStar,      Emblem::kFlask,     Emblem::kCoin,    Emblem::kCard,    Emblem::kSword,    // 11-15
    Emblem::kShield,    Emblem::kEye,       Emblem::kHeart,   Emblem::kHeart,   Emblem::kMoon,     // 16-20
    Emblem::kCoin,      Emblem::kHeart,     Emblem::kCrystal, Emblem::kCard,    Emblem::kSkull,    // 21-25
    Emblem::kEye,       Emblem::kBolt,      Emblem::kBolt,    Emblem::kMoon,    Emblem::kScroll,   // 26-30
    Emblem::kStar,      Emblem::kHourglass, Emblem::kCard,    Emblem::kFlask,   Emblem::kShield,   // 31-35
    Emblem::kChain,     Emblem::kShield,    Emblem::kSword,   Emblem::kSkull,   Emblem::kCoin,     // 36-40
    Emblem::kHeart,     Emblem::kCrown,     Emblem::kMoon,    Emblem::kHeart,   Emblem::kCrystal,  // 41-45
    Emblem::kCard,      Emblem::kStar,      Emblem::kStar,    Emblem::kCoin,    Emblem::kScroll,   // 46-50
    Emblem::kGear,      Emblem::kCard,      Emblem::kFlame,   Emblem::kSkull,   Emblem::kGear,     // 51-55
    Emblem::kGear,      Emblem::kGear,      Emblem::kCrystal, Emblem::kGear,    Emblem::kGear,     // 56-60
    Emblem::kBolt,      Emblem::kChain,                                                            // 61-62
};

// Ground (top, bottom) and emblem colour of each emblem.
struct Palette {
  // The bottom colour has a second use: DrawEmblem receives it as the ground colour for painting
  // apparent holes.
  uint32_t top, bottom, emblem;
};
Palette PaletteOf(Emblem emblem) {
  switch (emblem) {
    case Emblem::kCrown:
    case Emblem::kStar:
      return {0xFF5A2A6Eu, 0xFF26102Eu, kBrightGold};
    case Emblem::kHourglass:
    case Emblem::kScroll:
      return {0xFF2E4A6Au, 0xFF121E30u, 0xFFF0DDB4u};
    case Emblem::kSkull:
      return {0xFF4A4A52u, 0xFF18181Cu, 0xFFEDE6D6u};
    case Emblem::kSword:
    case Emblem::kBolt:
      return {0xFF7A2A1Eu, 0xFF2E0C08u, 0xFFF2F0EAu};
    case Emblem::kShield:
    case Emblem::kChain:
      return {0xFF2A5A5Au, 0xFF0E2424u, 0xFFD6E4E4u};
    case Emblem::kCard:
    case Emblem::kEye:
      return {0xFF3A3A7Au, 0xFF14142Eu, 0xFFF4EEDCu};
    case Emblem::kGear:
      return {0xFF5A4A2Au, 0xFF221A0Cu, 0xFFD8B070u};
    case Emblem::kFlame:
      return {0xFF8A3A14u, 0xFF2E1004u, 0xFFFFC060u};
    case Emblem::kCrystal:
    case Emblem::kMoon:
      return {0xFF1E4A7Au, 0xFF0A1A30u, 0xFFB8E8FFu};
    case Emblem::kHeart:
    case Emblem::kFlask:
      return {0xFF6A1A2Eu, 0xFF260810u, 0xFFFF8C9Cu};
    case Emblem::kCoin:
      return {0xFF3A5A2Au, 0xFF142210u, kBrightGold};
  }
  // Reached only by a value without a case above; it keeps a return on every path.
  return {0xFF404040u, 0xFF101010u, 0xFFFFFFFFu};
}

// The points turned by `degrees` about the icon's centre.
Points Turned(Points points, float degrees) {
  // y grows downwards, so a positive angle turns clockwise: at 90 degrees the point (38, 13) has
  // dx 0 and dy -25 and lands on (63, 38), from the top to the right.
  float a = degrees * float(M_PI) / 180, c = std::cos(a), s = std::sin(a);
  // Both offsets are taken before x is overwritten, since each new coordinate needs both old ones.
  // The vector was passed by value, so the caller's points stay as they were.
  for (auto& [x, y] : points) {
    float dx = x - kCentre, dy = y - kCentre;
    x = kCentre + dx * c - dy * s;
    y = kCentre + dx * s + dy * c;
  }
  return points;
}

// The corners run round the edge in order, so the outline does not cross itself. It is a list of
// points so that it can go through Turned.
Points Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Ten points 36 degrees apart alternate between the outer and the inner radius. Starting at -90
// degrees puts a tip on top: Star(38, 40, 24, 10) begins at (38, 16), and its sixth point is the
// inner one at (38, 50).
Points Star(float cx, float cy, float outer, float inner) {
  Points star;
  for (int i = 0; i < 10; ++i) {
    float a = float(M_PI) * (i / 5.0f) - float(M_PI) / 2, r = i % 2 ? inner : outer;
    star.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return star;
}

// Shapes are painted back to front, so their order within a case matters. Holes are not cut out
// but painted in the flat ground colour, over a ground that is really a gradient.
void DrawEmblem(Canvas& c, Emblem emblem, uint32_t ink, uint32_t ground) {
  // The third argument is the share of the second colour, so this is ink taken 55 percent of the
  // way to black.
  const uint32_t dark = Mix(ink, 0xFF000000u, 0.55f);
  switch (emblem) {
    case Emblem::kCrown:
      c.FillPolygon({{18, 52}, {17, 28}, {28, 40}, {38, 22}, {48, 40}, {59, 28}, {58, 52}}, ink);
      c.FillRect(18, 52, 58, 57, dark);
      // Each ball sits one pixel above a spike of the crown.
      for (auto [x, y] : Points{{17, 27}, {38, 21}, {59, 27}}) c.FillCircle(x, y, 3, ink);
      c.FillCircle(38, 45, 3.2f, 0xFFC0303Cu);
      break;
    case Emblem::kHourglass:
      c.FillRect(22, 15, 54, 19, dark);
      c.FillRect(22, 57, 54, 61, dark);
      c.FillPolygon({{25, 19}, {51, 19}, {38, 38}}, ink);
      c.FillPolygon({{38, 38}, {25, 57}, {51, 57}}, ink);
      // The sand goes on after the glass and stays smaller than the bulbs, so a rim of ink shows:
      // the lower heap peaks at y 47 and the upper sand ends at y 33, while the glass meets at y
      // 38.
      c.FillPolygon({{32, 57}, {44, 57}, {38, 47}}, 0xFFD8A040u);
      c.FillPolygon({{30, 22}, {46, 22}, {38, 33}}, 0xFFD8A040u);
      break;
    case Emblem::kSkull:
      c.FillCircle(38, 33, 17, ink);
      c.FillRoundRect(28, 40, 48, 57, 4, ink);
      c.FillCircle(31.5f, 34, 4.8f, ground);
      c.FillCircle(44.5f, 34, 4.8f, ground);
      c.FillPolygon({{38, 39}, {35, 45}, {41, 45}}, ground);
      for (float x : {33.0f, 38.0f, 43.0f}) c.StrokeLine(x, 50, x, 57, 1.4f, ground);
      break;
    case Emblem::kSword: {
      // The sword is laid out upright on x 38 and then turned. All four parts need the same angle
      // or they would come apart; 40 degrees takes the tip from (38, 10) to about (56, 17).
      c.FillPolygon(Turned({{38, 10}, {42, 17}, {42, 46}, {34, 46}, {34, 17}}, 40), ink);
      c.FillPolygon(Turned(Box(26, 46, 50, 50), 40), dark);
      c.FillPolygon(Turned(Box(36, 50, 40, 60), 40), 0xFF6A3A1Au);
      c.FillPolygon(Turned(Box(35, 60, 41, 64), 40), dark);
      break;
    }
    case Emblem::kShield:
      c.FillPolygon({{20, 17}, {56, 17}, {56, 37}, {38, 61}, {20, 37}}, ink);
      c.FillPolygon({{25, 22}, {51, 22}, {51, 36}, {38, 54}, {25, 36}}, dark);
      c.FillRect(36, 22, 40, 52, ink);
      c.FillRect(25, 30, 51, 34, ink);
      break;
    case Emblem::kStar:
      c.FillPolygon(Star(38, 40, 24, 10), ink);
      c.FillPolygon(Star(38, 40, 11, 5), dark);
      break;
    case Emblem::kCard:
      // The rear card comes first, because the front card, 10 pixels further left and lower, has
      // to cover part of it.
      c.FillRoundRect(30, 14, 56, 52, 4, dark);
      c.StrokeRoundRect(30, 14, 56, 52, 4, 1.5f, ink);
      c.FillRoundRect(20, 24, 46, 62, 4, ink);
      c.StrokeRoundRect(23, 27, 43, 59, 2, 1.2f, dark);
      c.FillPolygon({{33, 34}, {39, 43}, {33, 52}, {27, 43}}, 0xFFC0303Cu);
      break;
    case Emblem::kGear:
      // One tooth is turned in steps of 45 degrees. Its inner end lies 14 pixels from the centre,
      // inside the disc of radius 17 drawn next, so no gap shows between them.
      for (int i = 0; i < 8; ++i) c.FillPolygon(Turned(Box(34, 13, 42, 24), float(i * 45)), ink);
      c.FillCircle(38, 38, 17, ink);
      c.FillCircle(38, 38, 7, ground);
      c.StrokeCircle(38, 38, 12, 1.2f, dark);
      break;
    case Emblem::kFlame:
      c.FillPolygon({{38, 12}, {48, 28}, {54, 42}, {50, 55}, {38, 62}, {26, 55}, {22, 42}, {30, 30}, {33, 38}},
                    Mix(ink, 0xFFE04010u, 0.4f));
      c.FillPolygon({{38, 30}, {45, 44}, {44, 54}, {38, 58}, {32, 54}, {31, 44}}, ink);
      break;
    case Emblem::kCrystal:
      c.FillPolygon({{38, 12}, {53, 28}, {47, 62}, {29, 62}, {23, 28}}, ink);
      c.FillPolygon({{38, 12}, {44, 28}, {38, 62}, {32, 28}}, Mix(ink, 0xFFFFFFFFu, 0.5f));
      c.StrokeLine(23, 28, 53, 28, 1.2f, dark);
      break;
    case Emblem::kHeart:
      c.FillCircle(29, 31, 10.5f, ink);
      c.FillCircle(47, 31, 10.5f, ink);
      // Joins the two lobes and runs down to the point. Its upper corners, at x 19.2 and 56.8, lie
      // just inside the lobes' outer edges at 18.5 and 57.5, which keeps the outline smooth.
      c.FillPolygon({{19.2f, 35}, {38, 60}, {56.8f, 35}, {38, 27}}, ink);
      c.FillCircle(27, 28, 3, Mix(ink, 0xFFFFFFFFu, 0.6f));
      break;
    case Emblem::kEye: {
      // The four numbers bound the area to paint, the first function says which points belong to
      // the shape and the second gives their colour.
      c.FillShape(
          14, 22, 62, 54,
          [](float x, float y) {
            // Two circle arcs meeting at the corners of the eye.
            float d1 = (x - 38) * (x - 38) + (y - 58) * (y - 58), d2 = (x - 38) * (x - 38) + (y - 18) * (y - 18);
            // A point must lie in both circles. They overlap from y 28 to 48 in the middle and
            // meet near x 15.6 and 60.4, which fits inside the box given above.
            return d1 <= 30.0f * 30.0f && d2 <= 30.0f * 30.0f;
          },
          [ink](float, float) { return ink; });
      c.FillCircle(38, 38, 9, 0xFF3A6AB0u);
      c.FillCircle(38, 38, 4.5f, 0xFF080808u);
      c.FillCircle(40.5f, 35.5f, 1.8f, 0xFFFFFFFFu);
      break;
    }
    case Emblem::kBolt:
      c.FillPolygon({{44, 10}, {22, 42}, {35, 42}, {29, 66}, {55, 30}, {41, 30}, {50, 10}}, ink);
      break;
    case Emblem::kMoon:
      c.FillShape(
          16, 16, 60, 60,
          [](float x, float y) {
            // The crescent is the first disc without the part covered by the second, whose centre
            // lies to the upper right, so the opening faces that way. Squared distances are
            // compared, which saves the square roots.
            float d1 = (x - 38) * (x - 38) + (y - 38) * (y - 38), d2 = (x - 47) * (x - 47) + (y - 31) * (y - 31);
            return d1 <= 21.0f * 21.0f && d2 > 17.0f * 17.0f;
          },
          [ink](float, float) { return ink; });
      c.FillPolygon(Star(50, 50, 5, 2), ink);
      break;
    case Emblem::kScroll:
      c.FillRect(24, 20, 52, 56, ink);
      c.FillRoundRect(20, 15, 56, 23, 4, dark);
      c.FillRoundRect(20, 53, 56, 61, 4, dark);
      // The last line of writing is shorter, 11 pixels instead of 18. The exact comparison with 47
      // holds because y comes straight from the list and 47 has an exact float value.
      for (float y : {29.0f, 35.0f, 41.0f, 47.0f}) c.StrokeLine(29, y, y == 47 ? 40.0f : 47.0f, y, 1.6f, dark);
      break;
    case Emblem::kCoin:
      c.FillCircle(38, 38, 21, ink);
      c.StrokeCircle(38, 38, 16, 2, dark);
      c.FillPolygon({{38, 27}, {46, 38}, {38, 49}, {30, 38}}, dark);
      break;
    case Emblem::kFlask:
      c.FillRect(33, 13, 43, 30, ink);
      c.FillRect(30, 12, 46, 16, dark);
      c.FillCircle(38, 45, 17, ink);
      // The liquid shares the flask's centre with radius 14 against 17, leaving a wall of 3
      // pixels, and the test on y gives it a level surface.
      c.FillShape(
          21, 40, 55, 62,
          [](float x, float y) { return y > 42 && (x - 38) * (x - 38) + (y - 45) * (y - 45) <= 14 * 14; },
          [](float, float) { return 0xFF60D070u; });
      c.FillCircle(33, 50, 2.2f, 0xC0FFFFFFu);
      break;
    case Emblem::kChain:
      c.StrokeRoundRect(12, 29, 36, 47, 9, 4.5f, ink);
      c.StrokeRoundRect(40, 29, 64, 47, 9, 4.5f, ink);
      // Drawn last so that it lies over both links and bridges the gap between x 36 and 40.
      c.StrokeRoundRect(29, 33.5f, 47, 42.5f, 4.5f, 4, dark);
      break;
  }
}

// Works from back to front: shadow, ground, glow, emblem, rings. The rings come last so that they
// lie over the rim of the ground at radius 35.
void DrawIcon(Canvas& c, Emblem emblem) {
  const Palette palette = PaletteOf(emblem);
  // Moved 1 right and 2 down, so the shadow shows past the lower right edge.
  c.FillCircle(kCentre + 1, kCentre + 2, 36, kShadow);
  // The disc spans y 3 to 73, so (y - 3) / 70 runs from 0 at its top to 1 at its bottom, and the
  // centre at y 38 gets an even mix of both colours.
  c.FillShape(
      2, 2, kIconSize - 2, kIconSize - 2,
      [](float x, float y) { return (x - kCentre) * (x - kCentre) + (y - kCentre) * (y - kCentre) <= 35.0f * 35.0f; },
      [palette](float, float y) { return Mix(palette.top, palette.bottom, (y - 3) / 70); });
  c.Glow(kCentre, 28, 26, 18, Fade(palette.emblem, 0.18f));
  DrawEmblem(c, emblem, palette.emblem, palette.bottom);
  c.StrokeCircle(kCentre, kCentre, 36, 3, kGold);
  c.StrokeCircle(kCentre, kCentre, 33, 1, Fade(kBrightGold, 0.5f));
}

}  // namespace

bool BuildAchievementIcons(AtlasFiles& out, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  for (uint32_t number = 1; number <= kAchievementCount; ++number) {
    // Numbers start at 1 and the table at 0, so number 5 reads entry 4, a skull. The lambda below
    // captures the emblem by value, because it is stored and must not refer to a variable of this
    // loop pass.
    Emblem emblem = kEmblems[number - 1];
    art[number] = SpriteArt{kIconSize, kIconSize, -1, -1, [emblem](Canvas& c) { DrawIcon(c, emblem); }};
  }
  // The highest key equals the achievement count, so a range that starts at 0 needs one more; key
  // 0 gets no art.
  return BuildSpriteSheet(art, kSheetWidth, kAchievementCount + 1, 0, kAchievementImage, kAchievementTable, out,
                          error);
}

}  // namespace Vyr::Content
