#include "tools/content_builder/pad_glyph_art.h"

#include <utility>
#include <vector>

#include "game/gamepad/controller_glyphs.h"
#include "tools/content_builder/canvas.h"

namespace Vyr::Content {

namespace {

using Glyphs = DskControllerGlyphSet;
using Stroke = std::vector<std::pair<float, float>>;

constexpr uint32_t kBody = 0xFF23262Cu, kRim = 0xFFC8CCD4u, kInk = 0xFFF2F2F2u;

// Letters as polylines in a unit box (x right, y down), enough to tell the buttons apart.
std::vector<Stroke> Letter(char letter) {
  switch (letter) {
    case 'A': return {{{0, 1}, {0.5f, 0}, {1, 1}}, {{0.22f, 0.62f}, {0.78f, 0.62f}}};
    case 'B':
      return {{{0, 0}, {0, 1}},
              {{0, 0}, {0.6f, 0}, {0.85f, 0.08f}, {0.9f, 0.25f}, {0.85f, 0.42f}, {0.6f, 0.5f}, {0, 0.5f}},
              {{0.6f, 0.5f}, {0.92f, 0.58f}, {1, 0.75f}, {0.92f, 0.92f}, {0.65f, 1}, {0, 1}}};
    case 'X': return {{{0, 0}, {1, 1}}, {{1, 0}, {0, 1}}};
    case 'Y': return {{{0, 0}, {0.5f, 0.5f}, {1, 0}}, {{0.5f, 0.5f}, {0.5f, 1}}};
    case 'L': return {{{0, 0}, {0, 1}, {0.85f, 1}}};
    case 'R':
      return {{{0, 1}, {0, 0}, {0.6f, 0}, {0.9f, 0.1f}, {0.95f, 0.27f}, {0.9f, 0.42f}, {0.6f, 0.52f}, {0, 0.52f}},
              {{0.45f, 0.52f}, {1, 1}}};
    case 'T': return {{{0, 0}, {1, 0}}, {{0.5f, 0}, {0.5f, 1}}};
    default: return {};
  }
}

// A text of letters in the box (x, y, w, h), each letter `w / n` wide less a gap.
void Write(Canvas& c, const std::string& text, float x, float y, float w, float h, uint32_t ink) {
  const float cell = w / float(text.size()), gap = cell * 0.25f;
  for (size_t i = 0; i < text.size(); ++i) {
    const float x0 = x + cell * float(i) + gap / 2, lw = cell - gap;
    for (const Stroke& stroke : Letter(text[i]))
      for (size_t j = 1; j < stroke.size(); ++j)
        c.StrokeLine(x0 + stroke[j - 1].first * lw, y + stroke[j - 1].second * h, x0 + stroke[j].first * lw,
                     y + stroke[j].second * h, 1.8f, ink);
  }
}

void FaceButton(Canvas& c, char letter, uint32_t colour) {
  const float r = kPadGlyphSide / 2.0f;
  c.FillCircle(r, r, r - 1, kBody);
  c.StrokeCircle(r, r, r - 1.5f, 1.8f, colour);
  Write(c, std::string(1, letter), r - 5, r - 5.5f, 10, 11, colour);
}

// A shoulder is a flat bar, a trigger a taller cap rounded at its top.
void Shoulder(Canvas& c, const std::string& caption, bool trigger) {
  const float s = kPadGlyphSide;
  const float top = trigger ? 2 : 5, bottom = trigger ? s - 2 : s - 5;
  c.FillRoundRect(1, top, s - 1, bottom, trigger ? 7 : 4, kBody);
  c.StrokeRoundRect(1.5f, top + 0.5f, s - 1.5f, bottom - 0.5f, trigger ? 7 : 4, 1.4f, kRim);
  const float h = bottom - top - 7;
  Write(c, caption, 4, top + 3.5f, s - 8, h, kInk);
}

// The D-pad's cross with the pressed arm lit: 0 left, 1 right, 2 up, 3 down.
void DPad(Canvas& c, int arm) {
  const float s = kPadGlyphSide, m = s / 2, t = 4.5f;
  c.FillRoundRect(m - t, 1, m + t, s - 1, 2, kBody);
  c.FillRoundRect(1, m - t, s - 1, m + t, 2, kBody);
  c.StrokeRoundRect(m - t, 1, m + t, s - 1, 2, 1.0f, kRim);
  c.StrokeRoundRect(1, m - t, s - 1, m + t, 2, 1.0f, kRim);
  c.FillRect(m - t + 1, m - t + 1, m + t - 1, m + t - 1, kBody);
  const float lit[4][4] = {{2, m - t + 1, m - t + 1, m + t - 1},
                           {m + t - 1, m - t + 1, s - 2, m + t - 1},
                           {m - t + 1, 2, m + t - 1, m - t + 1},
                           {m - t + 1, m + t - 1, m + t - 1, s - 2}};
  c.FillRect(lit[arm][0], lit[arm][1], lit[arm][2], lit[arm][3], kInk);
}

void Stick(Canvas& c, char side) {
  const float r = kPadGlyphSide / 2.0f;
  c.FillCircle(r, r, r - 1, kBody);
  c.StrokeCircle(r, r, r - 1.5f, 1.4f, kRim);
  c.StrokeCircle(r, r, r - 5, 1.0f, Fade(kRim, 0.6f));
  Write(c, std::string(1, side), r - 4, r - 5, 8, 10, kInk);
}

// The two small buttons in the pad's middle: three lines for the menu, two windows for the view.
void MiddleButton(Canvas& c, bool menu) {
  const float r = kPadGlyphSide / 2.0f;
  c.FillCircle(r, r, r - 3, kBody);
  c.StrokeCircle(r, r, r - 3.5f, 1.2f, kRim);
  if (menu) {
    for (float y : {r - 3.5f, r, r + 3.5f}) c.StrokeLine(r - 4.5f, y, r + 4.5f, y, 1.4f, kInk);
  } else {
    c.StrokeRoundRect(r - 5, r - 4, r + 2, r + 1, 1, 1.2f, kInk);
    c.StrokeRoundRect(r - 2, r - 1, r + 5, r + 4, 1, 1.2f, kInk);
  }
}

std::function<void(Canvas&)> Picture(int action) {
  switch (action) {
    case Glyphs::A: return [](Canvas& c) { FaceButton(c, 'A', 0xFF52C852u); };
    case Glyphs::B: return [](Canvas& c) { FaceButton(c, 'B', 0xFFE05050u); };
    case Glyphs::X: return [](Canvas& c) { FaceButton(c, 'X', 0xFF5A8AE8u); };
    case Glyphs::Y: return [](Canvas& c) { FaceButton(c, 'Y', 0xFFE8CC48u); };
    case Glyphs::LB: return [](Canvas& c) { Shoulder(c, "LB", false); };
    case Glyphs::RB: return [](Canvas& c) { Shoulder(c, "RB", false); };
    case Glyphs::LT: return [](Canvas& c) { Shoulder(c, "LT", true); };
    case Glyphs::RT: return [](Canvas& c) { Shoulder(c, "RT", true); };
    case Glyphs::DIR_L: return [](Canvas& c) { DPad(c, 0); };
    case Glyphs::DIR_R: return [](Canvas& c) { DPad(c, 1); };
    case Glyphs::DIR_U: return [](Canvas& c) { DPad(c, 2); };
    case Glyphs::DIR_D: return [](Canvas& c) { DPad(c, 3); };
    case Glyphs::MOVE: return [](Canvas& c) { Stick(c, 'L'); };
    case Glyphs::CAMERA: return [](Canvas& c) { Stick(c, 'R'); };
    case Glyphs::MENU: return [](Canvas& c) { MiddleButton(c, true); };
    case Glyphs::VIEW: return [](Canvas& c) { MiddleButton(c, false); };
    default: return nullptr;
  }
}

}  // namespace

bool AddPadGlyphArt(std::map<uint32_t, SpriteArt>& art, std::string& error) {
  std::map<uint32_t, int> drawn;
  for (int k = 0; k < Glyphs::kEntryCount; ++k) {
    const uint32_t id = Glyphs::kFixedSprites[k];
    const int action = Glyphs::kEntryActions[k];
    // Two entries may show one button through one sprite.
    if (auto same = drawn.find(id); same != drawn.end() && same->second == action) continue;
    if (art.count(id)) {
      error = "the pad glyph sprite " + std::to_string(id) + " is taken by other art";
      return false;
    }
    std::function<void(Canvas&)> draw = Picture(action);
    if (!draw) {
      error = "no pad glyph picture for action " + std::to_string(action);
      return false;
    }
    art[id] = {kPadGlyphSide, kPadGlyphSide, -1, -1, std::move(draw)};
    drawn[id] = action;
  }
  return true;
}

}  // namespace Vyr::Content
