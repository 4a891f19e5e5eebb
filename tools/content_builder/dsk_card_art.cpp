// The pictures of the sample cards and the marks of the card icons: flat scenes on a ground whose
// colour tells the card's kind (attacks warm, skills cool, statuses ashen).
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "tools/content_builder/canvas.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

// Wide enough for three stored pictures of 300 side by side (900); a fourth would need 1200.
constexpr uint32_t kSheetWidth = 1024;
// The scenes below place their figures with plain numbers on this 192 x 144 grid, so changing
// these two would move only the ground and the border, not the figures. The stored size keeps the
// same 4:3 shape: 300 / 192 and 225 / 144 are both 1.5625, so circles stay round when enlarged.
constexpr int kArtWidth = 192, kArtHeight = 144;
// The card renderers lay the art over the whole window the card frames leave open: the pictures are
// painted at 192 x 144 and stored enlarged to that window's size.
constexpr int kStoredArtWidth = 300, kStoredArtHeight = 225;
// The polygons in DrawMark are also plain numbers for a 48 x 48 picture and do not follow this
// constant.
constexpr int kMarkSize = 48;

using Points = std::vector<std::pair<float, float>>;

// Colours are written as alpha, red, green, blue from the high byte down: kFlame is opaque with
// red 255, green 176 and blue 64.
constexpr uint32_t kBrass = 0xFFD8A850u;
constexpr uint32_t kDarkBrass = 0xFF7A5A24u;
constexpr uint32_t kFlame = 0xFFFFB040u;
constexpr uint32_t kFlameCore = 0xFFFFF0B0u;
constexpr uint32_t kSteel = 0xFFD8DCE4u;
constexpr uint32_t kWood = 0xFF6A4426u;

struct Ground {
  // `top` and `bottom` are the ends of the vertical gradient; `horizon` tints the flat glow laid
  // across it.
  uint32_t top, bottom, horizon;
};
constexpr Ground kAttackGround{0xFF6A2418u, 0xFF1E0A06u, 0xFFB4502Au};
constexpr Ground kSkillGround{0xFF1E3A5Au, 0xFF08121Eu, 0xFF4A7AA0u};
constexpr Ground kStatusGround{0xFF44403Cu, 0xFF141210u, 0xFF6A645Cu};

void DrawGround(Canvas& c, const Ground& g) {
  // The shape test accepts each point, so the whole picture is covered and whatever was there
  // before is lost: a scene has to call this first. The second function picks the colour by height
  // alone; at y = 72 the mix is an even half of both ends.
  c.FillShape(0, 0, kArtWidth, kArtHeight, [](float, float) { return true; },
              [g](float, float y) { return Mix(g.top, g.bottom, y / kArtHeight); });
  c.Glow(kArtWidth / 2.0f, kArtHeight * 0.62f, kArtWidth * 0.6f, 30, Fade(g.horizon, 0.55f));
  // Darkens the lowest 26 rows, from y = 118 down, into a floor for the figures to stand on.
  c.FillRect(0, kArtHeight - 26, kArtWidth, kArtHeight, Fade(0xFF000000u, 0.45f));
}

void Flame(Canvas& c, float cx, float base, float height, float width) {
  c.Glow(cx, base - height * 0.5f, width * 2.2f, height * 1.2f, Fade(kFlame, 0.45f));
  c.FillPolygon({{cx, base - height}, {cx + width * 0.55f, base - height * 0.45f}, {cx + width * 0.5f, base},
                 {cx - width * 0.5f, base}, {cx - width * 0.55f, base - height * 0.45f}},
                kFlame);
  // The core reaches 60% of the height and has to follow the outer flame, which would otherwise
  // cover it.
  c.FillPolygon({{cx, base - height * 0.6f}, {cx + width * 0.25f, base - height * 0.2f}, {cx, base},
                 {cx - width * 0.25f, base - height * 0.2f}},
                kFlameCore);
}

// A hanging lantern: ring, cap, glass with its flame, base.
void Lantern(Canvas& c, float cx, float top, float scale) {
  // `top` is the centre of the ring, not the upper edge of the lantern, and the other parts hang
  // from it in multiples of `scale`. The base ends at top + 56 * scale: for top 20 and scale 1.4
  // that is y = 98.4.
  c.StrokeCircle(cx, top, 6 * scale, 2 * scale, kBrass);
  c.FillPolygon({{cx - 14 * scale, top + 18 * scale}, {cx, top + 6 * scale}, {cx + 14 * scale, top + 18 * scale}},
                kBrass);
  // The glass is only partly opaque and goes down before the flame, so the flame burns in front of
  // it at full strength. The flame spans top + 24 to top + 44 in scaled units, inside the glass at
  // 18 to 50.
  c.FillRoundRect(cx - 12 * scale, top + 18 * scale, cx + 12 * scale, top + 50 * scale, 3 * scale, 0xC0FFE0A0u);
  Flame(c, cx, top + 44 * scale, 20 * scale, 10 * scale);
  // Drawn after the flame so that the bars stand before it; the base that follows covers their
  // lower ends.
  for (float x : {-12.0f, 0.0f, 12.0f}) c.StrokeLine(cx + x * scale, top + 18 * scale, cx + x * scale, top + 50 * scale, 2 * scale, kDarkBrass);
  c.FillRoundRect(cx - 15 * scale, top + 50 * scale, cx + 15 * scale, top + 56 * scale, 2 * scale, kBrass);
}

// A triangle, `width` across at (x0, y0) and narrowing to a point at (x1, y1). The two ends must
// differ, because their distance is a divisor.
void Blade(Canvas& c, float x0, float y0, float x1, float y1, float width, uint32_t colour) {
  float dx = x1 - x0, dy = y1 - y0, length = std::sqrt(dx * dx + dy * dy);
  // The direction turned by a right angle and cut to half the width. From (52, 104) to (150, 56)
  // with width 10 the offset is about (2.2, 4.5), which puts the wide end's corners at (54.2,
  // 108.5) and (49.8, 99.5).
  float nx = -dy / length * width / 2, ny = dx / length * width / 2;
  c.FillPolygon({{x0 + nx, y0 + ny}, {x1, y1}, {x0 - nx, y0 - ny}}, colour);
}

// Window shutters: two wooden leaves with their boards, bars across when `barred`.
void Shutters(Canvas& c, bool barred) {
  // The dark recess goes first: the leaves cover x 50 to 94 and 98 to 142, so it shows as a rim
  // and as the gap of 4 between them.
  c.FillRect(46, 22, 146, 122, 0xFF1A120Au);
  for (float left : {50.0f, 98.0f}) {
    c.FillRect(left, 26, left + 44, 118, kWood);
    // Lines at 11, 22 and 33 from the leaf's left edge make four boards; the strict comparison
    // keeps a fourth line off the right edge, where the outline goes.
    for (float x = left + 11; x < left + 44; x += 11) c.StrokeLine(x, 26, x, 118, 1.5f, 0xFF3A2414u);
    c.StrokeRoundRect(left, 26, left + 44, 118, 1, 2, 0xFF8A6038u);
  }
  // Light leaking through the gap, centred on x = 96 and laid over the finished leaves.
  c.Glow(96, 72, 10, 40, Fade(kFlameCore, 0.5f));
  // The bars reach 6 beyond the recess on both sides. Unbarred shutters get a small brass latch
  // across the gap instead.
  if (barred)
    for (float y : {48.0f, 92.0f}) {
      c.FillRect(40, y, 152, y + 9, 0xFF8A8E96u);
      c.StrokeLine(40, y + 9, 152, y + 9, 1.5f, 0xFF34363Au);
    }
  else
    c.FillRect(92, 64, 100, 80, kBrass);
}

// A church bell hanging from its yoke: crown, waist and flared lip, the clapper swung by `swing`.
void Bell(Canvas& c, float cx, float top, float scale, uint32_t colour, float swing) {
  c.FillRect(cx - 26 * scale, top - 6 * scale, cx + 26 * scale, top, kWood);
  c.FillRoundRect(cx - 7 * scale, top, cx + 7 * scale, top + 8 * scale, 3 * scale, colour);
  c.FillPolygon({{cx - 16 * scale, top + 8 * scale}, {cx + 16 * scale, top + 8 * scale}, {cx + 22 * scale, top + 40 * scale},
                 {cx + 34 * scale, top + 58 * scale}, {cx - 34 * scale, top + 58 * scale}, {cx - 22 * scale, top + 40 * scale}},
                colour);
  c.FillRect(cx - 36 * scale, top + 56 * scale, cx + 36 * scale, top + 62 * scale, kDarkBrass);
  // `swing` moves the clapper sideways only, 20 scaled units for a swing of 1; its sign gives the
  // side. With cx 96, top 34, scale 0.8 and swing -0.8 it hangs at (83.2, 86.8). The rod and
  // clapper are painted over the bell's face, so they come last.
  const float clapperX = cx + swing * 20 * scale, clapperY = top + 66 * scale;
  c.StrokeLine(cx, top + 20 * scale, clapperX, clapperY, 2 * scale, 0xFF34363Au);
  c.FillCircle(clapperX, clapperY, 5 * scale, 0xFF34363Au);
}

// Sound spreading from (cx, cy): arcs on both sides, fading outwards.
void Rings(Canvas& c, float cx, float cy, int count, uint32_t colour) {
  // Counting starts at 1 because the radius and the fading both depend on it: the radii are 60, 74
  // and 88, at strengths 0.75, 0.5 and 0.25. A fourth ring would have strength 0, so `count` is
  // useful only up to 3.
  for (int i = 1; i <= count; ++i)
    for (float side : {-1.0f, 1.0f})
      for (int k = 0; k < 5; ++k) {
        // Each arc is five straight dashes, 0.08 pi long in steps of 0.1 pi, which leaves small
        // gaps. Together they run from -45 to about 41 degrees, and `side` mirrors them to the
        // left.
        const float a0 = float(M_PI) * (-0.25f + 0.1f * float(k)), a1 = a0 + float(M_PI) * 0.08f;
        const float r = 46 + 14.0f * float(i);
        c.StrokeLine(cx + side * r * std::cos(a0), cy + r * std::sin(a0), cx + side * r * std::cos(a1),
                     cy + r * std::sin(a1), 2.5f, Fade(colour, 1.0f - 0.25f * float(i)));
      }
}

// Paints one scene on a 192 x 144 canvas, ground first and then the figures from back to front.
// There is no default case: a value without a case of its own gets neither ground nor figure, just
// the closing border, so a new card picture needs its case here.
void DrawArt(Canvas& c, CardArt art) {
  switch (art) {
    case CardArt::kLanternStrike:
    case CardArt::kLanternStrikeHoned: {
      DrawGround(c, kAttackGround);
      // Both forms of the card share the scene; the honed one has a broader, paler blade and a
      // gleam at its tip.
      bool honed = art == CardArt::kLanternStrikeHoned;
      Lantern(c, 62, 20, 1.4f);
      // The chain ends at the ring's upper edge, y = 11.6. It repeats the lantern's top and scale
      // from the call above, so the two lines have to change together.
      c.StrokeLine(62, 4, 62, 20 - 6 * 1.4f, 2, kDarkBrass);
      Blade(c, 96, 120, 172, 24, honed ? 16 : 12, honed ? 0xFFF4F8FFu : kSteel);
      c.StrokeLine(88, 112, 108, 128, 5, kBrass);
      if (honed) c.Glow(172, 24, 18, 18, Fade(0xFFFFFFFFu, 0.8f));
      break;
    }
    case CardArt::kShutter:
    case CardArt::kShutterBarred:
      DrawGround(c, kSkillGround);
      Shutters(c, art == CardArt::kShutterBarred);
      break;
    case CardArt::kWickFlare:
      DrawGround(c, kAttackGround);
      c.FillRoundRect(84, 70, 108, 126, 4, 0xFFEDE2C8u);
      c.StrokeLine(96, 70, 96, 60, 2, 0xFF2A1A10u);
      Flame(c, 96, 62, 44, 22);
      for (int i = 0; i < 6; ++i) {
        // Six rays spread evenly from 0.15 pi to 0.85 pi. Subtracting the sine sends them upwards,
        // between an inner oval of 36 x 30 and an outer one of 54 x 44.
        float a = float(M_PI) * (0.15f + 0.14f * float(i));
        c.StrokeLine(96 - 36 * std::cos(a), 50 - 30 * std::sin(a), 96 - 54 * std::cos(a), 50 - 44 * std::sin(a), 2,
                     Fade(kFlame, 0.8f));
      }
      break;
    case CardArt::kQuickStep:
      DrawGround(c, kSkillGround);
      for (int i = 0; i < 3; ++i) {
        float x = 40 + 48.0f * float(i), y = 104 - 22.0f * float(i);
        // An oval print with half axes 10 and 16: the test divides by their squares, 100 and 256,
        // so the box and the divisors must change together. The prints climb from (40, 104) to
        // (136, 60), and their strength rises from 0.45 to 0.95.
        c.FillShape(x - 10, y - 16, x + 10, y + 16,
                    [x, y](float px, float py) { return (px - x) * (px - x) / 100 + (py - y) * (py - y) / 256 <= 1; },
                    [i](float, float) { return Fade(0xFFE8F0FFu, 0.45f + 0.25f * float(i)); });
        for (float dy : {-30.0f, -22.0f, -14.0f}) c.StrokeLine(x - 28, y + dy + 22, x - 14, y + dy + 22, 1.5f, Fade(0xFFE8F0FFu, 0.4f));
      }
      break;
    case CardArt::kBonfire:
      DrawGround(c, kAttackGround);
      Blade(c, 56, 124, 136, 104, 10, kWood);
      Blade(c, 136, 124, 56, 104, 10, 0xFF583820u);
      Flame(c, 96, 112, 80, 56);
      for (auto [x, y] : Points{{60, 40}, {132, 30}, {148, 58}, {44, 66}}) c.FillCircle(x, y, 2.2f, kFlameCore);
      break;
    case CardArt::kEmberBolt:
      DrawGround(c, kAttackGround);
      // A bolt of fire streaking up to the right, its tail thinning behind it.
      for (int i = 0; i < 5; ++i) {
        // Runs from 0 at the tail to 1 at the head, moving the dashes from (40, 120) to (130, 50)
        // while they thicken from 4 to 10.
        const float t = float(i) / 4.0f;
        c.StrokeLine(40 + 90 * t, 120 - 70 * t, 48 + 90 * t, 116 - 70 * t, 4 + 6 * t, Fade(kFlame, 0.3f + 0.15f * float(i)));
      }
      c.Glow(138, 50, 30, 26, Fade(kFlame, 0.6f));
      c.FillCircle(138, 50, 12, kFlame);
      c.FillCircle(140, 48, 6, kFlameCore);
      break;
    case CardArt::kCinder:
      DrawGround(c, kStatusGround);
      c.FillPolygon({{70, 112}, {84, 84}, {108, 78}, {126, 96}, {122, 116}}, 0xFF2A2624u);
      for (auto [x, y] : Points{{90, 96}, {104, 90}, {112, 104}}) c.Glow(x, y, 7, 5, Fade(0xFFFF6020u, 0.9f));
      c.StrokeLine(86, 80, 80, 56, 3, Fade(0xFF8A8480u, 0.5f));
      c.StrokeLine(104, 76, 112, 44, 3, Fade(0xFF8A8480u, 0.4f));
      break;
    case CardArt::kPowderKeg: {
      DrawGround(c, kAttackGround);
      // A bulging keg: staves between two flat ends, bound by iron hoops.
      const float cx = 88, top = 50, bottom = 124, half = 34;
      auto halfWidth = [=](float y) {
        // Maps the keg's height to -1 at the top, 0 in the middle and 1 at the bottom. Squaring it
        // narrows both ends alike: half the width is 34 at y = 87 and 27.88 at the ends, which is
        // the 0.82 used for the lid's oval below.
        float t = (y - top) / (bottom - top) * 2 - 1;
        return half * (1.0f - 0.18f * t * t);
      };
      // The box is as wide as the belly and the test trims it to the curve. The colour darkens
      // with the distance from the middle, which makes the flat shape look round.
      c.FillShape(cx - half, top, cx + half, bottom,
                  [=](float x, float y) { return std::fabs(x - cx) <= halfWidth(y); },
                  [=](float x, float) { return Mix(0xFF8A5A32u, 0xFF3E2412u, std::fabs(x - cx) / half); });
      for (float dx : {-20.0f, -7.0f, 7.0f, 20.0f}) c.StrokeLine(cx + dx, top + 3, cx + dx, bottom - 3, 1.5f, 0xFF34200Eu);
      // The hoops ask the same curve for their width and add 1 on each side, so they stand out
      // slightly from the staves.
      for (float y : {60.0f, 76.0f, 98.0f, 114.0f})
        c.FillRect(cx - halfWidth(y) - 1, y - 2.5f, cx + halfWidth(y) + 1, y + 2.5f, 0xFF4A4C52u);
      c.FillShape(cx - half * 0.82f, top - 6, cx + half * 0.82f, top + 6,
                  [=](float x, float y) {
                    float u = (x - cx) / (half * 0.82f), v = (y - top) / 6;
                    return u * u + v * v <= 1;
                  },
                  [](float, float) { return 0xFF6A4426u; });
      // The fuse curls up from the lid to its spark.
      Points fuse{{cx + 6, top}, {cx + 16, top - 12}, {cx + 30, top - 16}, {cx + 40, top - 26}, {cx + 46, top - 34}};
      for (size_t i = 1; i < fuse.size(); ++i)
        c.StrokeLine(fuse[i - 1].first, fuse[i - 1].second, fuse[i].first, fuse[i].second, 2.5f, 0xFFB8A478u);
      // The spark takes its place from the fuse's last point, here (134, 16), so reshaping the
      // fuse moves the spark along.
      const auto [sx, sy] = fuse.back();
      c.Glow(sx, sy, 18, 18, Fade(kFlame, 0.8f));
      for (int i = 0; i < 8; ++i) {
        float a = float(M_PI) * 0.25f * float(i);
        c.StrokeLine(sx + 4 * std::cos(a), sy + 4 * std::sin(a), sx + 11 * std::cos(a), sy + 11 * std::sin(a), 1.5f,
                     kFlameCore);
      }
      break;
    }
    case CardArt::kSparkJab:
      DrawGround(c, kAttackGround);
      // A short blade thrust out of the dark, a spark at its tip.
      Blade(c, 52, 104, 150, 56, 10, kSteel);
      c.StrokeLine(44, 108, 60, 100, 5, kBrass);
      c.Glow(150, 56, 16, 16, Fade(kFlameCore, 0.85f));
      for (int i = 0; i < 6; ++i) {
        const float a = float(M_PI) / 3.0f * float(i);
        c.StrokeLine(150 + 5 * std::cos(a), 56 + 5 * std::sin(a), 150 + 13 * std::cos(a), 56 + 13 * std::sin(a), 1.5f,
                     kFlameCore);
      }
      break;
    case CardArt::kHookSwing:
      DrawGround(c, kAttackGround);
      // The lantern's hook on its long pole, swung in an arc.
      c.StrokeLine(40, 128, 130, 38, 5, kWood);
      c.StrokeCircle(140, 40, 14, 4, kSteel);
      // Paints over the ring's left rim in the ground's upper colour, which opens the circle into
      // a hook; it has to come after the circle.
      c.FillRect(122, 36, 140, 46, kAttackGround.top);
      for (int i = 0; i < 4; ++i)
        c.StrokeLine(60 + 22.0f * float(i), 30 + 4.0f * float(i), 76 + 22.0f * float(i), 22 + 8.0f * float(i), 2,
                     Fade(0xFFFFFFFFu, 0.25f + 0.12f * float(i)));
      break;
    case CardArt::kSweepingGlow:
      DrawGround(c, kAttackGround);
      // A lantern held high, its light sweeping out in widening rings.
      for (int i = 3; i >= 1; --i) c.StrokeCircle(96, 64, 22.0f * float(i), 3, Fade(kFlame, 0.25f * float(4 - i)));
      Lantern(c, 96, 36, 0.9f);
      break;
    case CardArt::kBrace:
      DrawGround(c, kSkillGround);
      // A round shield braced on its rim.
      c.FillCircle(96, 74, 44, 0xFF5A4630u);
      c.StrokeCircle(96, 74, 44, 5, kSteel);
      c.StrokeCircle(96, 74, 30, 2, 0xFF3A2A1Cu);
      c.FillCircle(96, 74, 10, kBrass);
      break;
    case CardArt::kSidestep:
      DrawGround(c, kSkillGround);
      // Two footprints stepping aside, the second still faint.
      for (int i = 0; i < 2; ++i) {
        const float x = 70 + 52.0f * float(i), y = 92 - 30.0f * float(i);
        // The divisors 121 and 324 are the squares of the half axes 11 and 18. Strength is 0.4 for
        // the left print and 0.8 for the right one.
        c.FillShape(x - 11, y - 18, x + 11, y + 18,
                    [x, y](float px, float py) { return (px - x) * (px - x) / 121 + (py - y) * (py - y) / 324 <= 1; },
                    [i](float, float) { return Fade(0xFFE8F0FFu, 0.4f + 0.4f * float(i)); });
      }
      c.StrokeLine(60, 60, 120, 112, 2, Fade(0xFFE8F0FFu, 0.3f));
      break;
    case CardArt::kLanternSmash:
      DrawGround(c, kAttackGround);
      // The lantern brought down on the ground: a burst of flame and shards.
      Flame(c, 96, 120, 70, 60);
      Lantern(c, 96, 54, 1.0f);
      for (auto [x, y] : Points{{44, 110}, {150, 104}, {58, 84}, {138, 78}}) c.FillCircle(x, y, 3, kSteel);
      break;
    case CardArt::kGuardedSwing:
      DrawGround(c, kAttackGround);
      // A blade swung over a raised shield.
      c.FillRoundRect(40, 60, 92, 124, 10, 0xFF4A5A6Au);
      c.StrokeRoundRect(40, 60, 92, 124, 10, 3, kSteel);
      Blade(c, 86, 118, 168, 30, 12, kSteel);
      c.StrokeLine(80, 110, 98, 124, 5, kBrass);
      break;
    case CardArt::kHush:
      DrawGround(c, kSkillGround);
      // A hand cupped round a small flame, hiding its light.
      Flame(c, 96, 96, 26, 14);
      // Painted after the flame, so the hand covers the left part of its glow, while the flame
      // itself, about x 88 to 104, stays clear of the fingers.
      c.FillPolygon({{56, 118}, {66, 70}, {80, 64}, {84, 108}, {110, 118}}, 0xFFB8906Cu);
      c.StrokeLine(66, 70, 80, 64, 2, 0xFF6A4A30u);
      break;
    case CardArt::kBastion:
      DrawGround(c, kSkillGround);
      // A tower wall lit by a lantern in its window.
      c.FillRect(54, 40, 138, 128, 0xFF5A5E66u);
      for (float x : {54.0f, 76.0f, 98.0f, 120.0f}) c.FillRect(x, 28, x + 14, 40, 0xFF5A5E66u);
      for (float y : {60.0f, 84.0f, 108.0f}) c.StrokeLine(54, y, 138, y, 1.5f, 0xFF34363Au);
      // The window follows the courses of stone, since the one at y = 84 would otherwise run
      // across it.
      c.FillRoundRect(86, 62, 106, 90, 8, 0xFF1A120Au);
      c.Glow(96, 76, 14, 14, Fade(kFlameCore, 0.8f));
      break;
    case CardArt::kEmberWard:
      DrawGround(c, kSkillGround);
      // A kite shield with an ember glowing at its heart.
      c.FillPolygon({{60, 30}, {132, 30}, {132, 80}, {96, 128}, {60, 80}}, 0xFF3A4A5Au);
      // The five edges repeat the corners of the polygon above and must change with them. Only the
      // first entry names its type: the list's element type is deduced from it, which lets the
      // others be bare braces.
      for (auto [x0, y0, x1, y1] : {std::array<float, 4>{60, 30, 132, 30}, {132, 30, 132, 80}, {132, 80, 96, 128},
                                    {96, 128, 60, 80}, {60, 80, 60, 30}})
        c.StrokeLine(x0, y0, x1, y1, 3, kSteel);
      Flame(c, 96, 90, 36, 20);
      break;
    case CardArt::kDawnBlaze:
      DrawGround(c, kAttackGround);
      // The sun rising in flame over the ground, its rays striking out.
      for (int i = 0; i < 9; ++i) {
        // Nine rays from 9 to 171 degrees, starting 40 from the centre and so 10 clear of the
        // sun's disc.
        const float a = float(M_PI) * (0.05f + 0.1125f * float(i));
        c.StrokeLine(96 - 40 * std::cos(a), 118 - 40 * std::sin(a), 96 - 86 * std::cos(a), 118 - 86 * std::sin(a), 3,
                     Fade(kFlame, 0.8f));
      }
      c.Glow(96, 118, 50, 40, Fade(kFlame, 0.7f));
      c.FillCircle(96, 118, 30, kFlame);
      c.FillCircle(96, 118, 18, kFlameCore);
      break;
    case CardArt::kToll:
      DrawGround(c, kAttackGround);
      // The bell struck once: its clapper at the lip and a single ring of sound.
      Bell(c, 96, 26, 1.0f, kBrass, 0.9f);
      Rings(c, 96, 70, 1, kFlameCore);
      break;
    case CardArt::kMuffle:
      DrawGround(c, kSkillGround);
      // The bell bound in cloth, its clapper still.
      Bell(c, 96, 26, 1.0f, kBrass, 0.0f);
      // The cloth goes over the bell and hides the clapper's rod between y = 52 and 70; the
      // clapper itself still shows below the lip at y = 92.
      c.FillRect(64, 52, 128, 70, 0xFFB8B0A0u);
      for (float x : {76.0f, 96.0f, 116.0f}) c.StrokeLine(x, 52, x - 6, 70, 1.5f, 0xFF7A7468u);
      break;
    case CardArt::kPeal:
      DrawGround(c, kAttackGround);
      // A small bell rung hard, its sound rolling out in widening rings.
      Bell(c, 96, 34, 0.8f, kBrass, -0.8f);
      Rings(c, 96, 70, 3, kFlame);
      break;
    case CardArt::kKnell:
      DrawGround(c, kAttackGround);
      // A great dark bell with a crack down its side, tolling for the dead.
      Bell(c, 96, 18, 1.35f, 0xFF5A4A3Au, 0.6f);
      // The crack is in picture coordinates and does not follow the bell's position or scale, so
      // moving the bell means moving these points too.
      c.StrokeLine(110, 40, 104, 64, 2, 0xFF1A120Au);
      c.StrokeLine(104, 64, 114, 88, 2, 0xFF1A120Au);
      break;
  }
  // Shared by all pictures and drawn last so that no scene covers it; it sits 1 inside the edge to
  // leave room for its width of 2.
  c.StrokeRoundRect(1, 1, kArtWidth - 1, kArtHeight - 1, 6, 2, Fade(0xFF000000u, 0.6f));
}

// Sprite 1 is a flame on a dark red disc; other values give a pair of arrowheads on dark blue.
void DrawMark(Canvas& c, uint32_t sprite) {
  const float centre = kMarkSize / 2.0f;
  c.FillCircle(centre + 1, centre + 1.5f, 22, 0x90000000u);
  c.FillCircle(centre, centre, 21, sprite == 1 ? 0xFF5A1E10u : 0xFF18344Au);
  c.StrokeCircle(centre, centre, 21, 2, kBrass);
  if (sprite == 1) {
    c.FillPolygon({{24, 8}, {33, 20}, {35, 31}, {30, 39}, {18, 39}, {13, 31}, {16, 22}, {20, 26}}, kFlame);
    c.FillPolygon({{24, 22}, {29, 31}, {26, 38}, {22, 38}, {19, 31}}, kFlameCore);
  } else {
    c.FillPolygon({{12, 17}, {26, 24}, {12, 31}, {16, 24}}, 0xFFE8F0FFu);
    c.FillPolygon({{22, 15}, {38, 24}, {22, 33}, {27, 24}}, 0xFFE8F0FFu);
  }
}

// `from` resampled bilinearly over the whole of `to`.
void Enlarge(const Canvas& from, Canvas& to) {
  const float sx = float(from.Width()) / float(to.Width()), sy = float(from.Height()) / float(to.Height());
  for (uint32_t y = 0; y < to.Height(); ++y)
    for (uint32_t x = 0; x < to.Width(); ++x) {
      // Maps pixel centres to pixel centres. With a step of 0.64, x = 1 lands on 0.46, a blend of
      // columns 0 and 1, while x = 0 lands on -0.18 and is held at 0 so that the weight below
      // cannot turn negative.
      const float fx = std::max(0.0f, (float(x) + 0.5f) * sx - 0.5f), fy = std::max(0.0f, (float(y) + 0.5f) * sy - 0.5f);
      const int x0 = int(fx), y0 = int(fy);
      // At the far edge the neighbour would lie outside the picture: x = 299 gives column 191, and
      // 192 is held back to 191.
      const int x1 = std::min(x0 + 1, int(from.Width()) - 1), y1 = std::min(y0 + 1, int(from.Height()) - 1);
      const float tx = fx - float(x0), ty = fy - float(y0);
      const uint32_t top = Mix(from.At(x0, y0), from.At(x1, y0), tx);
      const uint32_t bottom = Mix(from.At(x0, y1), from.At(x1, y1), tx);
      to.Blend(int(x), int(y), Mix(top, bottom, ty), 1.0f);
    }
}

}  // namespace

// The art goes into the main card atlas, and AddBoardTextures calls this again for the second icon
// atlas, replacing just the descriptor, so a change here shows in both.
bool BuildCardArt(AtlasFiles& out, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  for (uint32_t id = 1; id <= kCardArtCount; ++id) {
    // The sprite id is the enum's value, so the pictures must be numbered from 1 to kCardArtCount
    // without gaps.
    CardArt which = CardArt(id);
    // `which` is captured by value because the loop variable is gone by the time the sheet builder
    // receives the map.
    art[id] = SpriteArt{kStoredArtWidth, kStoredArtHeight, -1, -1, [which](Canvas& c) {
                          // DrawArt's coordinates fit only the smaller canvas, so the scene is
                          // painted there and then enlarged into the sprite's own.
                          Canvas painted(kArtWidth, kArtHeight);
                          DrawArt(painted, which);
                          Enlarge(painted, c);
                        }};
  }
  // Ids start at 1, so the table needs one record more than there are pictures to include record
  // 0.
  return BuildSpriteSheet(art, kSheetWidth, kCardArtCount + 1, 0, kCardArtImage, kCardArtTable, out, error);
}

bool BuildCardMarks(AtlasFiles& out, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  // The same numbering as for the art: sprites 1 and 2, with three records counting the 0.
  for (uint32_t id = 1; id <= 2; ++id) art[id] = SpriteArt{kMarkSize, kMarkSize, -1, -1, [id](Canvas& c) { DrawMark(c, id); }};
  return BuildSpriteSheet(art, 128, 3, 0, kCardMarkImage, kCardMarkTable, out, error);
}

}  // namespace Vyr::Content
