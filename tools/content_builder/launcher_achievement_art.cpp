// The sprites of the launcher's achievement, avatar and share windows in the launcher atlas: the
// chalices, the podium, the badges, the icon and avatar frames and the unknown avatar's veil.
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "tools/content_builder/canvas.h"
#include "tools/content_builder/launcher_achievement_windows.h"

namespace Vyr::Content {

namespace {

using Points = std::vector<std::pair<float, float>>;

constexpr uint32_t kGold = 0xFFE8BC82u;
constexpr uint32_t kBrightGold = 0xFFFFE2A8u;
constexpr uint32_t kInk = 0xFF1A0E06u;
constexpr uint32_t kPanel = 0xFF2A160Au;
constexpr uint32_t kPanelLight = 0xFF4A2A14u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// The colours of the three levels: bronze, silver, gold.
constexpr uint32_t kMetal[3] = {0xFFC27A3Au, 0xFFCDD3DCu, 0xFFFFCF3Au};
constexpr uint32_t kMetalDark[3] = {0xFF6A3A14u, 0xFF6A727Eu, 0xFF9A6A0Au};

// A chalice: a bowl on a stem and a foot, lit from the left.
void Chalice(Canvas& c, uint32_t metal, uint32_t dark) {
  const float w = float(c.Width());
  const float cx = w / 2;
  c.FillShape(
      cx - 22, 6, cx + 22, 36,
      [cx](float x, float y) {
        const float dx = (x - cx) / 22, dy = (y - 6) / 30;
        return y >= 6 && dx * dx + dy * dy <= 1;
      },
      [&](float x, float) { return Mix(Mix(metal, kWhite, 0.35f), dark, (x - (cx - 22)) / 44); });
  c.FillRect(cx - 22, 6, cx + 22, 9, Mix(metal, kWhite, 0.5f));
  c.FillRect(cx - 3, 34, cx + 3, 50, dark);
  c.FillCircle(cx, 42, 5, metal);
  c.FillPolygon({{cx - 16, 60}, {cx - 10, 51}, {cx + 10, 51}, {cx + 16, 60}}, metal);
  c.FillRect(cx - 16, 59, cx + 16, 62, dark);
  c.StrokeLine(cx - 14, 14, cx - 10, 28, 2, Fade(kWhite, 0.6f));
}

// A question mark drawn in strokes: the unknown avatar's veil.
void QuestionMark(Canvas& c, float cx, float cy, float size, uint32_t colour) {
  const float s = size / 10;
  Points hook;
  for (int i = 0; i <= 12; ++i) {
    const float a = float(M_PI) * (1.0f + float(i) / 12.0f * 1.35f);
    hook.push_back({cx + 3 * s * std::cos(a), cy - 3 * s + 3 * s * std::sin(a)});
  }
  for (size_t i = 0; i + 1 < hook.size(); ++i)
    c.StrokeLine(hook[i].first, hook[i].second, hook[i + 1].first, hook[i + 1].second, 1.6f * s, colour);
  c.StrokeLine(hook.back().first, hook.back().second, cx, cy + 1.5f * s, 1.6f * s, colour);
  c.FillCircle(cx, cy + 4.5f * s, 1.1f * s, colour);
}

// The avatar frame: a gold border round the 128 square picture.
void AvatarFrame(Canvas& c) {
  const float w = float(c.Width());
  c.StrokeRoundRect(4, 4, w - 4, w - 4, 8, 4, kGold);
  c.StrokeRoundRect(8, 8, w - 8, w - 8, 5, 1.2f, Fade(kInk, 0.8f));
  for (float x : {6.0f, w - 6}) {
    for (float y : {6.0f, w - 6}) {
      c.FillPolygon({{x, y - 5}, {x + 5, y}, {x, y + 5}, {x - 5, y}}, kBrightGold);
    }
  }
}

}  // namespace

void DrawMedal(Canvas& c, int badge, int level) {
  const uint32_t fill = level == 0 ? 0xFF4A4440u : kMetal[level - 1];
  const uint32_t rim = level == 0 ? 0xFF7A706Au : kMetalDark[level - 1];
  const float r = c.Width() / 2.0f;
  if (badge == 0) {
    c.FillCircle(r, r, r - 2, fill);
    c.StrokeCircle(r, r, r - 2, 2, rim);
    c.StrokeCircle(r, r, r - 7, 1.2f, rim);
  } else if (badge == 1) {
    const Points shield = {{3, 4}, {r * 2 - 3, 4}, {r * 2 - 4, r + 2}, {r, r * 2 - 2}, {4, r + 2}};
    c.FillPolygon(shield, fill);
    for (size_t i = 0; i < shield.size(); ++i)
      c.StrokeLine(shield[i].first, shield[i].second, shield[(i + 1) % shield.size()].first,
                   shield[(i + 1) % shield.size()].second, 2, rim);
  } else {
    Points star;
    for (int i = 0; i < 10; ++i) {
      const float a = float(M_PI) * (float(i) / 5.0f) - float(M_PI) / 2, radius = i % 2 ? r * 0.45f : r - 1;
      star.push_back({r + radius * std::cos(a), r + 1 + radius * std::sin(a)});
    }
    c.FillPolygon(star, fill);
    c.FillCircle(r, r + 1, r * 0.28f, rim);
  }
}

void AddAchievementWindowArt(std::map<uint32_t, SpriteArt>& art) {
  auto add = [&](uint32_t id, int w, int h, std::function<void(Canvas&)> draw, int hotX = -1, int hotY = -1) {
    art[id] = SpriteArt{w, h, hotX, hotY, std::move(draw)};
  };
  // The avatar button: its ring (20) under a highlight over the picture (22).
  add(20, 148, 148, [](Canvas& c) {
    c.StrokeRoundRect(6, 6, 142, 142, 10, 5, kGold);
    c.StrokeRoundRect(2, 2, 146, 146, 13, 2, Fade(kInk, 0.9f));
  });
  add(22, 148, 148, [](Canvas& c) {
    c.Glow(44, 36, 40, 26, 0x30FFFFFFu);
    for (auto [x, y] : std::vector<std::pair<float, float>>{{8, 8}, {140, 8}, {8, 140}, {140, 140}})
      c.FillPolygon({{x, y - 7}, {x + 7, y}, {x, y + 7}, {x - 7, y}}, kBrightGold);
  });
  // The avatar item: frame (110), the glow of a marked item (111, tinted, added), the veil of an
  // unknown one (114); and the spark of the unlock burst (112).
  add(110, 136, 136, [](Canvas& c) { AvatarFrame(c); });
  add(111, 152, 152, [](Canvas& c) {
    // A rim of light round the frame that leaves the picture itself clear.
    for (int i = 0; i < 10; ++i) {
      const float grow = float(i) * 1.4f;
      c.StrokeRoundRect(10 - grow, 10 - grow, 142 + grow, 142 + grow, 8 + grow, 2.0f,
                        Fade(kWhite, 1.0f - float(i) / 10.0f));
    }
  });
  add(kBurstSparkSprite, 16, 16, [](Canvas& c) {
    c.Glow(8, 8, 8, 8, kWhite);
    c.FillCircle(8, 8, 2, kWhite);
  });
  add(114, 128, 128, [](Canvas& c) {
    c.FillRoundRect(6, 6, 122, 122, 6, 0x90000000u);
    QuestionMark(c, 64, 64, 60, 0xC0E8BC82u);
  });
  // A game tab's background, tinted with the game's colour (123), and the podium (124).
  add(kTabSprite, 200, 56, [](Canvas& c) {
    c.FillRoundRectGradient(1, 1, 199, 70, 12, kWhite, 0xFF8C8C8Cu);
    c.StrokeRoundRect(1, 1, 199, 70, 12, 2, 0xFFFFF4E0u);
  });
  add(kPodiumSprite, 420, 150, [](Canvas& c) {
    struct Step {
      float x0, x1, top;
      uint32_t metal;
    };
    for (Step s : {Step{10, 140, 70, kMetal[1]}, Step{140, 280, 30, kMetal[2]}, Step{280, 410, 95, kMetal[0]}}) {
      c.FillRoundRectGradient(s.x0, s.top, s.x1, 148, 4, kPanelLight, kPanel);
      c.StrokeRoundRect(s.x0, s.top, s.x1, 148, 4, 2, kGold);
      c.FillRect(s.x0 + 8, s.top + 6, s.x1 - 8, s.top + 10, Fade(s.metal, 0.9f));
    }
  });
  // Icon frames by reached level (125 none, then bronze, silver, gold).
  for (int level = 0; level < 4; ++level)
    add(125 + level, 88, 88, [level](Canvas& c) {
      const uint32_t ring = level == 0 ? 0xFF5A5048u : kMetal[level - 1];
      c.StrokeRoundRect(4, 4, 84, 84, 10, 4, ring);
      c.StrokeRoundRect(9, 9, 79, 79, 7, 1, Fade(ring, 0.6f));
    });
  // The frame of a level's progress bar, white so the row can darken it.
  add(129, 268, 16, [](Canvas& c) {
    c.StrokeRoundRect(1.5f, 1.5f, 266.5f, 14.5f, 4, 1.5f, 0xFFE8DCC8u);
  }, 134, 10);
  // Chalices of the reached columns with their glows, and the locked chalice.
  for (int i = 0; i < 3; ++i) {
    add(131 + 2 * i, 56, 64, [i](Canvas& c) { Chalice(c, kMetal[i], kMetalDark[i]); });
    add(132 + 2 * i, 16, 16, [i](Canvas& c) { c.Glow(8, 8, 8, 8, Mix(kMetal[i], kWhite, 0.4f)); });
  }
  add(137, 56, 64, [](Canvas& c) { Chalice(c, 0xFFA8A8A8u, 0xFF5A5A5Au); });
  // The score bar's inline sprites: 154 a star, then each badge's medal at levels 0 to 3.
  add(154, 26, 26, [](Canvas& c) { DrawMedal(c, 2, 3); });
  for (int badge = 0; badge < 3; ++badge)
    for (int level = 0; level < 4; ++level)
      add(155 + level + 4 * badge, 28, 28, [badge, level](Canvas& c) { DrawMedal(c, badge, level); });
}

}  // namespace Vyr::Content
