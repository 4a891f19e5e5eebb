// The launcher GUI atlas: every sprite the launcher's drawer, application and windows name, drawn as
// flat dusk-coloured shapes with gold trim.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "tools/content_builder/canvas.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/font_raster.h"
#include "tools/content_builder/launcher_achievement_windows.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

namespace {

constexpr uint32_t kAtlasWidth = 512;

constexpr uint32_t kGold = 0xFFE8BC82u;
constexpr uint32_t kBrightGold = 0xFFFFE2A8u;
constexpr uint32_t kBronze = 0xFFB07A3Cu;
constexpr uint32_t kDarkGold = 0xFF8A6230u;
constexpr uint32_t kInk = 0xFF1A0E06u;
constexpr uint32_t kPanel = 0xFF2A160Au;
constexpr uint32_t kPanelLight = 0xFF4A2A14u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kGrey = 0xFF8C8C8Cu;

using Points = std::vector<std::pair<float, float>>;

void Diamond(Canvas& c, float cx, float cy, float r, uint32_t colour) {
  c.FillPolygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}, colour);
}

// A leaf from (x0, y0) tapering to (x1, y1): the ornaments beside frame corners.
void Leaf(Canvas& c, float x0, float y0, float x1, float y1, float width, uint32_t colour) {
  float dx = x1 - x0, dy = y1 - y0, length = std::sqrt(dx * dx + dy * dy);
  float nx = -dy / length * width / 2, ny = dx / length * width / 2;
  float mx = x0 + dx * 0.35f, my = y0 + dy * 0.35f;
  c.FillPolygon({{x0, y0}, {mx + nx, my + ny}, {x1, y1}, {mx - nx, my - ny}}, colour);
}

// The mouse pointer: an arrow with its tip at (1, 1).
void Arrow(Canvas& c, uint32_t fill) {
  Points arrow = {{1, 1}, {1, 23}, {6.5f, 18}, {10.5f, 27}, {14, 25.5f}, {10, 17}, {17, 17}};
  c.FillPolygon(arrow, fill);
  for (size_t i = 0; i < arrow.size(); ++i) {
    const auto& a = arrow[i];
    const auto& b = arrow[(i + 1) % arrow.size()];
    c.StrokeLine(a.first, a.second, b.first, b.second, 1.6f, kInk);
  }
}

// A round pad button with a letter.
void PadButton(Canvas& c, GlyphRasterizer& small, const std::string& letter, uint32_t ring) {
  float r = c.Width() / 2.0f;
  c.FillCircle(r, r, r - 1, 0xFF202020u);
  c.StrokeCircle(r, r, r - 1, 1.5f, ring);
  small.DrawCentred(c, r, r, letter, kWhite);
}

// A key cap with a caption.
void KeyCap(Canvas& c, GlyphRasterizer& small, const std::string& caption) {
  float w = float(c.Width()), h = float(c.Height());
  c.FillRoundRect(1, 1, w - 1, h - 1, 3, 0xFF303030u);
  c.StrokeRoundRect(1, 1, w - 1, h - 1, 3, 1.2f, kWhite);
  if (!caption.empty()) small.DrawCentred(c, w / 2, h / 2 - 1, caption, kWhite);
}

std::map<uint32_t, SpriteArt> LauncherArt(GlyphRasterizer& small) {
  std::map<uint32_t, SpriteArt> art;
  auto add = [&](uint32_t id, int w, int h, std::function<void(Canvas&)> draw, int hotX = -1, int hotY = -1) {
    art[id] = SpriteArt{w, h, hotX, hotY, std::move(draw)};
  };

  // Mouse cursors: the launcher's (9) and the game's (102), hot spot on the tip.
  add(
      9, 20, 30, [](Canvas& c) { Arrow(c, 0xFFFFF4E0u); }, 1, 1);
  add(
      102, 20, 30, [](Canvas& c) { Arrow(c, kGold); }, 1, 1);

  // Button body: gradient bar (5 left, 92 middle, 93 right).
  auto body = [](float x0, float x1) {
    return [x0, x1](Canvas& c) {
      c.FillRoundRectGradient(x0, 0, x1, 34, 12, 0xFF7A4020u, 0xFF381808u);
      c.FillRoundRect(x0 + 6, 2, x1 - 6, 3.5f, 1, 0x40FFFFFFu);
    };
  };
  add(5, 16, 34, body(2, 60));
  add(92, 16, 34, body(-40, 60));
  add(93, 16, 34, body(-44, 14));
  // Button rim: gold end caps (1 left, 95 right) joined by two lines (94). The progress bar's frame
  // uses the same pieces.
  auto rim = [](float x0, float x1) {
    return [x0, x1](Canvas& c) {
      c.StrokeRoundRect(x0, 2, x1, 38, 18, 2.2f, kGold);
      c.StrokeRoundRect(x0 + 2.2f, 4.2f, x1 - 2.2f, 35.8f, 16, 1, 0x60000000u);
    };
  };
  add(1, 20, 40, [rim](Canvas& c) {
    rim(1, 80)(c);
    Diamond(c, 3, 20, 3, kBrightGold);
  });
  add(94, 16, 40, rim(-40, 60));
  add(95, 20, 40, [rim](Canvas& c) {
    rim(-60, 19)(c);
    Diamond(c, 17, 20, 3, kBrightGold);
  });
  // Style 2 decorations: chevrons beside the label and a stretched glint under it.
  add(3, 14, 24, [](Canvas& c) { c.FillPolygon({{12, 3}, {3, 12}, {12, 21}, {9, 12}}, kBrightGold); });
  add(4, 14, 24, [](Canvas& c) { c.FillPolygon({{2, 3}, {11, 12}, {2, 21}, {5, 12}}, kBrightGold); });
  add(55, 24, 8, [](Canvas& c) { c.FillRect(0, 3, 24, 5, Fade(kGold, 0.8f)); });
  add(56, 24, 8, [](Canvas& c) { c.Glow(12, 4, 12, 3, 0xC0FFFFFFu); });
  // Hover and pressed glow of buttons (additive, stretched over the whole button): a warm rim that
  // leaves the middle, where the caption sits, nearly dark so that white text stays readable.
  add(26, 64, 12, [](Canvas& c) {
    c.FillShape(
        0, 0, 64, 12, [](float, float) { return true; },
        [](float x, float y) {
          float dx = (x - 32) / 31.5f, dy = (y - 6) / 5.5f;
          float d = std::sqrt(dx * dx + dy * dy);
          if (d > 1) return 0u;
          float rim = std::exp(-((d - 0.84f) / 0.12f) * ((d - 0.84f) / 0.12f));
          return Fade(0xFFFFD08Au, std::max(rim * (1 - d * 0.2f), 0.08f * (1 - d)));
        });
  });
  // The loader's spinner: a ring of dots fading round it.
  add(10, 48, 48, [](Canvas& c) {
    for (int i = 0; i < 10; ++i) {
      float a = float(M_PI) * 2 * float(i) / 10;
      c.FillCircle(24 + 17 * std::cos(a), 24 + 17 * std::sin(a), 2.5f + 0.25f * float(i),
                   Fade(kBrightGold, 0.2f + 0.8f * float(i) / 9));
    }
  });
  // Icon button (100), the round close button whose skin draws no caption, and its hover ring (101).
  add(100, 40, 40, [](Canvas& c) {
    c.FillCircle(20, 20, 18, kPanelLight);
    c.StrokeCircle(20, 20, 18, 2, kGold);
    c.StrokeLine(13, 13, 27, 27, 3, kBrightGold);
    c.StrokeLine(27, 13, 13, 27, 3, kBrightGold);
  });
  add(101, 40, 40, [](Canvas& c) {
    c.Glow(20, 20, 20, 20, 0x80FFFFFFu);
    c.StrokeCircle(20, 20, 19, 3, 0xC0FFFFFFu);
  });

  // Check box: box (11), tick (12), disabled tick (13), disabled empty box (98).
  add(11, 24, 24, [](Canvas& c) {
    c.FillRoundRect(2, 2, 22, 22, 3, 0xFF1E120Au);
    c.StrokeRoundRect(2, 2, 22, 22, 3, 1.5f, kGold);
  });
  auto tick = [](uint32_t colour) {
    return [colour](Canvas& c) {
      c.StrokeLine(6, 12, 10, 17, 3, colour);
      c.StrokeLine(10, 17, 18, 6, 3, colour);
    };
  };
  add(12, 24, 24, tick(kBrightGold));
  add(13, 24, 24, tick(0xFFA0A0A0u));
  add(98, 24, 24, [](Canvas& c) {
    c.FillRoundRect(2, 2, 22, 22, 3, 0xFF303030u);
    c.StrokeRoundRect(2, 2, 22, 22, 3, 1.5f, 0xFF707070u);
  });

  // Slider track (16, 86, 87), also the style-4 button frame; its fill (2, 88, 89) is white so
  // that the slider's filter colour tints it.
  auto groove = [](float x0, float x1) {
    return [x0, x1](Canvas& c) {
      c.FillRoundRect(x0, 3, x1, 13, 5, 0xFF140A04u);
      c.StrokeRoundRect(x0, 3, x1, 13, 5, 1.2f, kGold);
    };
  };
  add(16, 12, 16, groove(2, 40));
  add(86, 16, 16, groove(-20, 40));
  add(87, 12, 16, groove(-28, 10));
  auto fill = [](float x0, float x1) { return [x0, x1](Canvas& c) { c.FillRoundRect(x0, 1, x1, 9, 4, kWhite); }; };
  add(2, 8, 10, fill(1, 30));
  add(88, 16, 10, fill(-20, 40));
  add(89, 8, 10, fill(-22, 7));
  // Slider knob: shadow (17), face held (18), face (19, also the text caret).
  add(17, 12, 28, [](Canvas& c) { c.FillRoundRect(1, 1, 11, 27, 5, 0xA0000000u); });
  add(18, 8, 24, [](Canvas& c) { c.FillRoundRect(1, 1, 7, 23, 3, 0xFFFFF0C8u); });
  add(19, 8, 24, [](Canvas& c) { c.FillRoundRectGradient(1, 1, 7, 23, 3, kBrightGold, kBronze); });
  // The main menu's avatar button: a gilt frame round its 64-unit portrait.
  add(21, 80, 80, [](Canvas& c) {
    c.StrokeRoundRect(6, 6, 74, 74, 8, 4, kBrightGold);
    c.StrokeRoundRect(2, 2, 78, 78, 10, 2, 0xE0100A06u);
  });
  // Progress bar fill end.
  add(57, 8, 10, [](Canvas& c) { c.Glow(4, 5, 4, 5, kWhite); });

  // Frame border: corners (31 top-left, 32 top-right, 29 bottom-left, 30 bottom-right), each with
  // two leaves running along its edges.
  auto corner = [](Canvas& c) {
    Diamond(c, 12, 12, 8, kGold);
    Diamond(c, 12, 12, 5, kPanel);
    c.FillCircle(12, 12, 2, kBrightGold);
  };
  for (uint32_t id : {29u, 30u, 31u, 32u}) add(id, 24, 24, corner);
  struct Ornament {
    uint32_t id;
    float dx, dy;
  };
  for (Ornament o :
       {Ornament{66, 1, 0}, {67, 0, 1}, {68, -1, 0}, {69, 0, 1}, {62, 1, 0}, {63, 0, -1}, {64, -1, 0}, {65, 0, -1}})
    add(o.id, 40, 40,
        [o](Canvas& c) { Leaf(c, 20 + o.dx * 9, 20 + o.dy * 9, 20 + o.dx * 19, 20 + o.dy * 19, 4, kGold); });
  // Frame edges: top (27), bottom (28), left (33), right (34), centred on the edge lines.
  auto hEdge = [](Canvas& c) {
    c.FillRect(0, 3, 16, 5, kGold);
    c.FillRect(0, 5, 16, 6, 0x80000000u);
  };
  auto vEdge = [](Canvas& c) {
    c.FillRect(3, 0, 5, 16, kGold);
    c.FillRect(5, 0, 6, 16, 0x80000000u);
  };
  add(27, 16, 8, hEdge);
  add(28, 16, 8, hEdge);
  add(33, 8, 16, vEdge);
  add(34, 8, 16, vEdge);
  // Title plate: middle (61), caps (35 left, 60 right) and flourishes (58 left, 59 right).
  auto plate = [](float x0, float x1) {
    return [x0, x1](Canvas& c) {
      c.FillRoundRectGradient(x0, 2, x1, 26, 8, kPanelLight, kPanel);
      c.StrokeRoundRect(x0, 2, x1, 26, 8, 1.5f, kGold);
    };
  };
  add(61, 16, 28, plate(-40, 60));
  add(35, 12, 28, plate(1, 60));
  add(60, 12, 28, plate(-50, 11));
  add(58, 20, 20, [](Canvas& c) {
    Leaf(c, 19, 10, 2, 10, 5, kGold);
    Diamond(c, 8, 10, 3, kBrightGold);
  });
  add(59, 20, 20, [](Canvas& c) {
    Leaf(c, 1, 10, 18, 10, 5, kGold);
    Diamond(c, 12, 10, 3, kBrightGold);
  });

  // Boxes, style 0 (tooltips, inner frames): corners 40-43, edges 38/39 and 44/45, ornaments 78-85.
  for (uint32_t id : {40u, 41u, 42u, 43u})
    add(id, 12, 12, [](Canvas& c) {
      Diamond(c, 6, 6, 5, kGold);
      Diamond(c, 6, 6, 2.5f, kPanel);
    });
  auto thinH = [](uint32_t colour, float width) {
    return [colour, width](Canvas& c) { c.FillRect(0, 2 - width / 2, float(c.Width()), 2 + width / 2, colour); };
  };
  auto thinV = [](uint32_t colour, float width) {
    return [colour, width](Canvas& c) { c.FillRect(2 - width / 2, 0, 2 + width / 2, float(c.Height()), colour); };
  };
  add(38, 8, 4, thinH(kGold, 1.5f));
  add(39, 8, 4, thinH(kGold, 1.5f));
  add(44, 4, 8, thinV(kGold, 1.5f));
  add(45, 4, 8, thinV(kGold, 1.5f));
  for (Ornament o :
       {Ornament{78, 1, 0}, {79, 0, 1}, {81, -1, 0}, {80, 0, 1}, {82, -1, 0}, {83, 0, -1}, {85, 1, 0}, {84, 0, -1}})
    add(o.id, 24, 24,
        [o](Canvas& c) { Leaf(c, 12 + o.dx * 6, 12 + o.dy * 6, 12 + o.dx * 11, 12 + o.dy * 11, 2.5f, kGold); });
  // Boxes, style 1 (input boxes, list boxes, scroll bars): corners 46-49, edges 50/51 and 53/54,
  // ornaments 70-77.
  for (uint32_t id : {46u, 47u, 48u, 49u}) add(id, 10, 10, [](Canvas& c) { c.FillRect(3, 3, 7, 7, kBronze); });
  add(50, 8, 4, thinH(kBronze, 1.2f));
  add(51, 8, 4, thinH(kBronze, 1.2f));
  add(53, 4, 8, thinV(kBronze, 1.2f));
  add(54, 4, 8, thinV(kBronze, 1.2f));
  for (Ornament o :
       {Ornament{71, 1, 0}, {70, 0, 1}, {72, -1, 0}, {73, 0, 1}, {76, -1, 0}, {77, 0, -1}, {74, 1, 0}, {75, 0, -1}})
    add(o.id, 16, 16, [o](Canvas& c) { c.FillCircle(8 + o.dx * 5, 8 + o.dy * 5, 1.2f, kDarkGold); });

  // Scroll bar knob: top (52), middle (96), bottom (97).
  add(52, 14, 6, [](Canvas& c) { c.FillRoundRectGradient(1, 0, 13, 14, 4, kBrightGold, kBronze); });
  add(96, 14, 8, [](Canvas& c) { c.FillRoundRectGradient(1, -10, 13, 18, 0, kGold, kGold); });
  add(97, 14, 6, [](Canvas& c) { c.FillRoundRectGradient(1, -8, 13, 6, 4, kGold, kBronze); });

  // Separators (37 left, 90 middle, 91 right) and tooltip separators (149, 150, 151).
  add(37, 8, 6, [](Canvas& c) {
    c.FillRect(3, 2.25f, 8, 3.75f, kGold);
    Diamond(c, 3, 3, 2.8f, kBrightGold);
  });
  add(90, 16, 6, [](Canvas& c) { c.FillRect(0, 2.25f, 16, 3.75f, kGold); });
  add(91, 8, 6, [](Canvas& c) {
    c.FillRect(0, 2.25f, 5, 3.75f, kGold);
    Diamond(c, 5, 3, 2.8f, kBrightGold);
  });
  add(149, 6, 4, [](Canvas& c) {
    c.FillRect(2, 1.5f, 6, 2.5f, kGold);
    Diamond(c, 2, 2, 1.8f, kGold);
  });
  add(150, 16, 4, [](Canvas& c) { c.FillRect(0, 1.5f, 16, 2.5f, kGold); });
  add(151, 6, 4, [](Canvas& c) {
    c.FillRect(0, 1.5f, 4, 2.5f, kGold);
    Diamond(c, 4, 2, 1.8f, kGold);
  });

  // Frame glow outline (138 corners, 139 sides, 140 top and bottom, 141/143 title ends, 142 title
  // middle) and the opening sweep's outline (144-148): white, tinted and faded by the drawer.
  add(138, 16, 16, [](Canvas& c) { c.Glow(8, 8, 8, 8, kWhite); });
  add(139, 8, 16, [](Canvas& c) { c.Glow(4, 8, 4, 16, kWhite); });
  add(140, 16, 8, [](Canvas& c) { c.Glow(8, 4, 16, 4, kWhite); });
  add(141, 12, 28, [](Canvas& c) { c.StrokeRoundRect(1, 2, 40, 26, 8, 3, 0xC0FFFFFFu); });
  add(142, 16, 28, [](Canvas& c) {
    c.FillRect(0, 2, 16, 5, 0xC0FFFFFFu);
    c.FillRect(0, 23, 16, 26, 0xC0FFFFFFu);
  });
  add(143, 12, 28, [](Canvas& c) { c.StrokeRoundRect(-28, 2, 11, 26, 8, 3, 0xC0FFFFFFu); });
  add(144, 16, 16, [](Canvas& c) { Diamond(c, 8, 8, 7, kWhite); });
  add(145, 8, 16, [](Canvas& c) { c.FillRect(2, 0, 6, 16, kWhite); });
  add(146, 16, 8, [](Canvas& c) { c.FillRect(0, 2, 16, 6, kWhite); });
  add(147, 12, 28, [](Canvas& c) { c.FillRoundRect(1, 2, 40, 26, 8, kWhite); });
  add(148, 16, 28, [](Canvas& c) { c.FillRect(0, 2, 16, 26, kWhite); });

  // Inline icons of texts: keyboard and mouse (170, 169, 247), pad buttons (173, 245, 246) and the
  // marks of records 2 and 3 (171, 168). White unless the icon has colours of its own.
  add(168, 20, 20, [](Canvas& c) {
    Points star;
    for (int i = 0; i < 10; ++i) {
      float a = float(M_PI) * (i / 5.0f) - float(M_PI) / 2, r = i % 2 ? 3.8f : 9.0f;
      star.push_back({10 + r * std::cos(a), 10.5f + r * std::sin(a)});
    }
    c.FillPolygon(star, kWhite);
  });
  add(169, 16, 22, [](Canvas& c) {
    c.StrokeRoundRect(2, 1, 14, 21, 6, 1.5f, kWhite);
    c.StrokeLine(8, 1, 8, 9, 1.2f, kWhite);
    c.StrokeLine(2, 9, 14, 9, 1.2f, kWhite);
    c.FillRoundRect(2.5f, 1.5f, 8, 9, 5, 0xC0FFFFFFu);
  });
  add(170, 22, 20, [&small](Canvas& c) { KeyCap(c, small, "Esc"); });
  add(171, 20, 20, [](Canvas& c) {
    c.StrokeLine(4, 10, 8, 15, 3, kWhite);
    c.StrokeLine(8, 15, 16, 5, 3, kWhite);
  });
  add(173, 20, 20, [&small](Canvas& c) { PadButton(c, small, "A", 0xFF46C846u); });
  add(245, 20, 20, [&small](Canvas& c) { PadButton(c, small, "B", 0xFFE04646u); });
  add(246, 20, 20, [&small](Canvas& c) { PadButton(c, small, "X", 0xFF4678E0u); });
  add(247, 40, 20, [&small](Canvas& c) { KeyCap(c, small, "Enter"); });
  // The community-translation mark of the language window: a heart, tinted by the window.
  add(177, 16, 16, [](Canvas& c) {
    c.FillCircle(5, 6, 3.6f, kWhite);
    c.FillCircle(11, 6, 3.6f, kWhite);
    c.FillPolygon({{1.6f, 7.4f}, {8, 14.5f}, {14.4f, 7.4f}, {8, 6}}, kWhite);
  });
  // Steam Input glyphs from 458 on: numbered pad buttons.
  for (uint32_t glyph = 0; 458 + glyph < kLauncherSpriteCount; ++glyph)
    add(458 + glyph, 22, 22, [&small, glyph](Canvas& c) { PadButton(c, small, std::to_string(glyph), 0xFFC8C8C8u); });
  return art;
}

}  // namespace

bool BuildLauncherAtlas(const std::string& ttfPath, AtlasFiles& out, std::string& error) {
  GlyphRasterizer small;
  if (!small.Open(ttfPath, 10)) {
    error = "cannot open the font " + ttfPath;
    return false;
  }
  std::map<uint32_t, SpriteArt> art = LauncherArt(small);
  AddAchievementWindowArt(art);
  // Ids without a role share one small grey square.
  const uint32_t kUnusedKey = kLauncherSpriteCount;
  art[kUnusedKey] = SpriteArt{6, 6, -1, -1, [](Canvas& c) { c.FillRect(0, 0, 6, 6, kGrey); }};
  return BuildSpriteSheet(art, kAtlasWidth, kLauncherSpriteCount, kUnusedKey, kLauncherAtlasImage,
                          kLauncherAtlasTable, out, error);
}

}  // namespace Vyr::Content
