/*
 * Draws a controller's buttons as 24 by 24 pictures and registers one for each fixed controller
 * sprite. AddPadGlyphArt walks the glyph table, Picture turns an action into a drawing callback,
 * and the callback calls one of the shape functions. Registering draws nothing: the callbacks are
 * stored in the art map and run later. Those with lettering refer to the caller's fonts, which
 * must be open and alive by then.
 */
#include "tools/content_builder/pad_glyph_art.h"

#include <utility>

#include "game/screens/pad_input/controller_glyphs.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/font_raster.h"

namespace Vyr::Content {

namespace {

using Glyphs = DskControllerGlyphSet;

constexpr uint32_t kBody = 0xFF23262Cu, kRim = 0xFFC8CCD4u, kInk = 0xFFF2F2F2u;

// The rim and the letter share the colour, which tells the four buttons apart. With a side of 24,
// r is 12 and the disc's radius 11, which leaves a pixel free at the sprite's edge.
void FaceButton(Canvas& c, GlyphRasterizer& font, const char* letter, uint32_t colour) {
  const float r = kPadGlyphSide / 2.0f;
  c.FillCircle(r, r, r - 1, kBody);
  c.StrokeCircle(r, r, r - 1.5f, 1.8f, colour);
  font.DrawCentred(c, r, r, letter, colour);
}

// A shoulder is a flat bar, a trigger a taller cap rounded at its top.
void Shoulder(Canvas& c, GlyphRasterizer& font, const char* caption, bool trigger) {
  const float s = kPadGlyphSide;
  // A trigger spans y 2 to 22 and a shoulder 5 to 19. Both are centred on 12, so the captions sit
  // at one height.
  const float top = trigger ? 2 : 5, bottom = trigger ? s - 2 : s - 5;
  c.FillRoundRect(1, top, s - 1, bottom, trigger ? 7 : 4, kBody);
  c.StrokeRoundRect(1.5f, top + 0.5f, s - 1.5f, bottom - 0.5f, trigger ? 7 : 4, 1.4f, kRim);
  font.DrawCentred(c, s / 2, (top + bottom) / 2, caption, kInk);
}

// The D-pad's cross with the pressed arm lit: 0 left, 1 right, 2 up, 3 down.
void DPad(Canvas& c, int arm) {
  const float s = kPadGlyphSide, m = s / 2, t = 4.5f;
  c.FillRoundRect(m - t, 1, m + t, s - 1, 2, kBody);
  c.FillRoundRect(1, m - t, s - 1, m + t, 2, kBody);
  c.StrokeRoundRect(m - t, 1, m + t, s - 1, 2, 1.0f, kRim);
  c.StrokeRoundRect(1, m - t, s - 1, m + t, 2, 1.0f, kRim);
  c.FillRect(m - t + 1, m - t + 1, m + t - 1, m + t - 1, kBody);
  // One row per arm: left, top, right, bottom. With m 12 and t 4.5 the left arm is 2, 8.5, 8.5,
  // 15.5. The index is not checked, so arm must be 0 to 3.
  const float lit[4][4] = {{2, m - t + 1, m - t + 1, m + t - 1},
                           {m + t - 1, m - t + 1, s - 2, m + t - 1},
                           {m - t + 1, 2, m + t - 1, m - t + 1},
                           {m - t + 1, m + t - 1, m + t - 1, s - 2}};
  c.FillRect(lit[arm][0], lit[arm][1], lit[arm][2], lit[arm][3], kInk);
}

void Stick(Canvas& c, GlyphRasterizer& font, const char* side) {
  const float r = kPadGlyphSide / 2.0f;
  c.FillCircle(r, r, r - 1, kBody);
  c.StrokeCircle(r, r, r - 1.5f, 1.4f, kRim);
  c.StrokeCircle(r, r, r - 5, 1.0f, Fade(kRim, 0.6f));
  font.DrawCentred(c, r, r, side, kInk);
}

// The two small buttons in the pad's middle: three lines for the menu, two windows for the view.
void MiddleButton(Canvas& c, bool menu) {
  const float r = kPadGlyphSide / 2.0f;
  c.FillCircle(r, r, r - 3, kBody);
  c.StrokeCircle(r, r, r - 3.5f, 1.2f, kRim);
  if (menu) {
    for (float y : {r - 3.5f, r, r + 3.5f}) c.StrokeLine(r - 4.5f, y, r + 4.5f, y, 1.4f, kInk);
  } else {
    // The windows are the same size, 7 by 5, and shifted by 3 both ways; together they stay
    // centred on the disc.
    c.StrokeRoundRect(r - 5, r - 4, r + 2, r + 1, 1, 1.2f, kInk);
    c.StrokeRoundRect(r - 2, r - 1, r + 5, r + 4, 1, 1.2f, kInk);
  }
}

// The captures refer to the font objects inside fonts, not to the local names, so a callback stays
// valid after the return for as long as fonts lives. An unknown action gives an empty function,
// which the caller must test before use.
std::function<void(Canvas&)> Picture(int action, PadGlyphFonts& fonts) {
  GlyphRasterizer& letter = fonts.letter;
  GlyphRasterizer& caption = fonts.caption;
  switch (action) {
    case Glyphs::A: return [&letter](Canvas& c) { FaceButton(c, letter, "A", 0xFF52C852u); };
    case Glyphs::B: return [&letter](Canvas& c) { FaceButton(c, letter, "B", 0xFFE05050u); };
    case Glyphs::X: return [&letter](Canvas& c) { FaceButton(c, letter, "X", 0xFF5A8AE8u); };
    case Glyphs::Y: return [&letter](Canvas& c) { FaceButton(c, letter, "Y", 0xFFE8CC48u); };
    case Glyphs::LB: return [&caption](Canvas& c) { Shoulder(c, caption, "LB", false); };
    case Glyphs::RB: return [&caption](Canvas& c) { Shoulder(c, caption, "RB", false); };
    case Glyphs::LT: return [&caption](Canvas& c) { Shoulder(c, caption, "LT", true); };
    case Glyphs::RT: return [&caption](Canvas& c) { Shoulder(c, caption, "RT", true); };
    case Glyphs::DIR_L: return [](Canvas& c) { DPad(c, 0); };
    case Glyphs::DIR_R: return [](Canvas& c) { DPad(c, 1); };
    case Glyphs::DIR_U: return [](Canvas& c) { DPad(c, 2); };
    case Glyphs::DIR_D: return [](Canvas& c) { DPad(c, 3); };
    case Glyphs::MOVE: return [&caption](Canvas& c) { Stick(c, caption, "L"); };
    case Glyphs::CAMERA: return [&caption](Canvas& c) { Stick(c, caption, "R"); };
    case Glyphs::MENU: return [](Canvas& c) { MiddleButton(c, true); };
    case Glyphs::VIEW: return [](Canvas& c) { MiddleButton(c, false); };
    default: return nullptr;
  }
}

}  // namespace

bool PadGlyphFonts::Open(const std::string& ttfPath, std::string& error) {
  if (letter.Open(ttfPath, 14) && caption.Open(ttfPath, 10)) return true;
  error = "cannot open the font " + ttfPath;
  return false;
}

// Pictures added before a failure stay in art, so after a false return the map may be partly
// filled.
bool AddPadGlyphArt(std::map<uint32_t, SpriteArt>& art, PadGlyphFonts& fonts, std::string& error) {
  std::map<uint32_t, int> drawn;
  for (int k = 0; k < Glyphs::kEntryCount; ++k) {
    const uint32_t id = Glyphs::kFixedSprites[k];
    const int action = Glyphs::kEntryActions[k];
    // Two entries may show one button through one sprite.
    if (auto same = drawn.find(id); same != drawn.end() && same->second == action) continue;
    // Also reached when an earlier entry of this same table drew another action under the id: one
    // sprite cannot show two buttons.
    if (art.count(id)) {
      error = "the pad glyph sprite " + std::to_string(id) + " is taken by other art";
      return false;
    }
    std::function<void(Canvas&)> draw = Picture(action, fonts);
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
