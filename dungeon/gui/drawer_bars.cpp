// The drawer base's scroll bars, sliders, separators, inner frames and list boxes, and the interface
// sounds of widget events.
#include <cmath>
#include <cstdio>
#include <string>

#include "dungeon/gui/drawer_look_helpers.h"
#include "dungeon/gui/gui_drawer_base.h"
#include "dungeon/gui/widgets/gui_inner_frame_param.h"
#include "dungeon/gui/widgets/gui_separator_param.h"
#include "dungeon/scene/sound_output.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_separator.h"
#include "engine/gui/gui_slider.h"
#include "engine/render/graphics.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/transform.h"
#include "engine/text/font.h"

using namespace EmwDrawerLook;

namespace {

// The drawer colour that tints the border of a scroll bar's track.
constexpr int kDecorationColour = 10;
// Used for the scroll bar track, the slider knob and any inner frame that has no parameter of its
// own.
constexpr int kThinFrameStyle = 9;

// Red, green and blue times `factor`, truncated; alpha kept.
uint32_t DimmedRgb(uint32_t colour, float factor) {
  // Each pass handles one colour byte, from blue up to red. With factor 0.4, 0xFF804020 becomes
  // 0xFF33190C: 128 gives 51, 64 gives 25 and 32 gives 12.
  uint32_t out = colour & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8)
    out |= ByteOf(static_cast<float>((colour >> shift) & 0xFFu) * factor) << shift;
  return out;
}

Vyr::Point3D<float> Add(Vyr::Point3D<float> a, Vyr::Point3D<float> b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

}  // namespace

// Draws the groove as a translucent black rectangle under a thin frame. Like the other widget
// handlers here it returns 1 in every case, also when the widget is of another type and nothing is
// drawn.
int EmwGUIDrawerBase::DrawScrollbarTrack(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float> offset, int) {
  auto* bar = Vyr::Cast<Vyr::GUIScrollbar>(widget);
  if (!bar) return 1;
  const Vyr::Point3D<float> at = Add(offset, bar->GetPosition());
  Vyr::Point2D<float> size = bar->GetSize();
  // A vertical bar keeps its length in x, so the swap gives the extents on screen: a size of 200
  // by 16 is drawn 16 wide and 200 high.
  if (bar->IsVertical()) std::swap(size.x, size.y);
  const uint32_t m = Vyr::Color::Modulate(bar->GetFilterColor(), GetColor(kDecorationColour)).argb;
  // The border has half the tint's alpha, and a disabled bar halves it once more: 255 becomes 127,
  // then 63.
  uint32_t border = WithAlpha(m, ByteOf(static_cast<float>(m >> 24) * 0.5f));
  if (!bar->IsEnabled()) border = WithAlpha(border, ByteOf(static_cast<float>(border >> 24) * 0.5f));
  const uint32_t fill = bar->IsEnabled() ? 0x4D000000u : 0x26000000u;
  // Without a bound texture the rectangle comes out in its plain fill colour.
  Vyr::UnbindTexture();
  Vyr::DrawRect(at.x, at.y, at.x + size.x, at.y + size.y, at.z, fill, 0, 0, 1, 1);
  DrawThinFrame(at.x, at.y, size.x, size.y, at.z, kThinFrameStyle, border);
  return 1;
}

// A disabled bar shows its track alone. Otherwise the thumb is drawn once in the widget's colour
// and, while highlighted, a second time as a glow.
int EmwGUIDrawerBase::DrawScrollbarThumb(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float> offset, int) {
  auto* bar = Vyr::Cast<Vyr::GUIScrollbar>(widget);
  if (!bar || !bar->IsEnabled()) return 1;
  const float z = offset.z + bar->GetPosition().z;
  // The rectangle already includes the offset, so only z is added by hand.
  const Vyr::GUIRect thumb = bar->GetThumbRect(offset);
  const uint32_t colour = bar->GetFilterColor().argb;
  // The glow follows the highlight: at a highlight of 1 and an alpha of 255 its alpha is 89.
  const uint32_t glow = WithAlpha(colour, ByteOf(bar->GetHighlight() * 0.35f * static_cast<float>(colour >> 24)));
  // A short thumb grows to 20 about its own middle so that it stays easy to grab.
  auto widen = [](float& a, float& b) {
    // A thumb from 100 to 112 is 12 long, so each end moves by 4 and it is drawn from 96 to 116.
    if (b - a < 20) {
      const float grow = (20 - (b - a)) / 2;
      a -= grow;
      b += grow;
    }
  };
  auto draw = [&](uint32_t c) {
    if (bar->IsVertical()) {
      float y0 = thumb.top, y1 = thumb.bottom;
      widen(y0, y1);
      DrawScrollbarThumbVertical((thumb.left + thumb.right) / 2, y0, y1 - y0, z, c);
    } else {
      float x0 = thumb.left, x1 = thumb.right;
      widen(x0, x1);
      DrawScrollbarThumbHorizontal(x0, (thumb.top + thumb.bottom) / 2, x1 - x0, z, c);
    }
  };
  draw(colour);
  // A glow whose alpha truncates to 0 is skipped along with its blend mode changes. After a glow
  // the mode goes back to 1, so that what follows is not drawn in mode 2.
  if ((glow >> 24) > 0) {
    DX8::SetBlendMode(2);
    draw(glow);
    DX8::SetBlendMode(1);
  }
  return 1;
}

// Here x is the thumb's middle line and y its upper end. Sprites 149 and 150 are the end caps and
// 151 is the tile between them.
void EmwGUIDrawerBase::DrawScrollbarThumbVertical(float x, float y, float length, float z, uint32_t colour) {
  Vyr::Texture* texture = GetGuiTexture();
  // 151 is the highest sprite used here, and the records are indexed directly below, so the check
  // has to come first.
  if (!HasSprites(texture, 151)) return;
  const Vyr::SpriteRecord* s = &texture->GetSprite(0);
  texture->Draw(149, x, y, z, colour);
  // The tiles fill just the stretch between the two caps.
  const float from = y + H(s[149]) - HY(s[149]), to = y + length - HY(s[150]);
  DrawTiledSpriteVertical(texture, 151, x, from, to - from, z, 0, 0, colour, colour);
  texture->Draw(150, x, y + length, z, colour);
}

// The counterpart of the vertical thumb, with x as the left end and y as the middle line. The
// sprite order differs: the tile is 853, between the caps 852 and 854, while the vertical tile
// comes after both of its caps.
void EmwGUIDrawerBase::DrawScrollbarThumbHorizontal(float x, float y, float length, float z, uint32_t colour) {
  Vyr::Texture* texture = GetGuiTexture();
  if (!HasSprites(texture, 854)) return;
  const Vyr::SpriteRecord* s = &texture->GetSprite(0);
  texture->Draw(852, x, y, z, colour);
  const float from = x + W(s[852]) - HX(s[852]), to = x + length - HX(s[854]);
  DrawTiledSprite(texture, 853, from, y, to - from, z, 0, 0, colour, colour);
  texture->Draw(854, x + length, y, z, colour);
}

// Draws horizontal sliders only; a vertical one returns without drawing.
int EmwGUIDrawerBase::DrawSlider(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float> offset, int) {
  auto* slider = Vyr::Cast<Vyr::GUISlider>(widget);
  if (!slider || slider->IsVertical()) return 1;
  const Vyr::Point3D<float> at = slider->GetPosition();
  const float x = offset.x + at.x, y = offset.y + at.y;
  const Vyr::Point2D<float> size = slider->GetSize();
  const uint32_t c = slider->GetFilterColor().argb;
  Vyr::Texture* texture = GetGuiTexture();
  const Vyr::SpriteRecord* track = SpriteIn(texture, 60);
  const int trackHeight = track ? static_cast<int>(track->height) : 0;
  // Centres the track, which is drawn at twice its size: a slider 24 high with a track sprite 6
  // high gives (24 - 12) / 2 = 6. A missing sprite counts as height 0.
  const int rise = (static_cast<int>(size.y) - 2 * trackHeight) / 2;
  DrawTiledSpriteScaled(texture, 60, x, y + static_cast<float>(rise), size.x, 0, 0, 0, 2, DimmedRgb(c, 0.4f));

  // Signed, so that a resolution of 0 divides by 1 rather than by a wrapped-around step count.
  const int64_t steps = std::max<int64_t>(static_cast<int64_t>(slider->GetResolution()) - 1, 1);
  const float knob = slider->GetKnobSize();
  // The knob travels the width less its own size, so at the last step its right edge meets the
  // slider's. With resolution 11, position 5, width 200 and knob 20 the offset is 5 / 10 * 180 =
  // 90. Rounding keeps it a whole number.
  const float knobOffset =
      std::round(static_cast<float>(slider->GetScrollPos()) / static_cast<float>(steps) * (size.x - knob));
  const float left = x + knobOffset;
  Vyr::UnbindTexture();
  // The fill stays 4 inside the knob on each side, leaving room for the frame.
  Vyr::DrawRect(left + 4, y + 4, left + knob - 4, y + size.y - 4, 0, DimmedRgb(c, 0.48f));
  DrawThinFrame(left, y, knob, size.y, 0, kThinFrameStyle, c);
  return 1;
}

int EmwGUIDrawerBase::DrawSeparator(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float> offset, int) {
  auto* separator = Vyr::Cast<Vyr::GUISeparator>(widget);
  if (!separator) return 1;
  // These values hold for a separator without its own parameter object: centred text, no
  // reflection and the middle ornament allowed.
  int style = 5, alignment = 2;
  bool flip = false, mirror = false, middle = true;
  // The separator's own font wins; the drawer's font 0 stands in when it has none.
  Vyr::Font* font = separator->GetFont() ? separator->GetFont() : GetFont(0);
  const std::string text = separator->GetDisplayLabel();
  if (EmwGUISeparatorParam* param = EmwGUISeparatorParam::Of(separator)) {
    style = param->separatorStyle;
    flip = param->flip;
    mirror = param->mirror;
    alignment = param->textAlign;
    middle = param->middleDecoration;
  }
  Vyr::Point2D<float> size = separator->GetSize();
  if (separator->IsVertical()) std::swap(size.x, size.y);
  const Vyr::Point3D<float> at = Add(offset, separator->GetPosition());
  DrawSeparatorLine(at.x + size.x / 2, at.y + size.y / 2, size.x, at.z, separator->GetFilterColor().argb, style, text,
                    alignment, font, separator->GetTextIcons(), separator->IsVertical(), flip, mirror, middle);
  return 1;
}

// Lays out the line along x around its centre and leaves a gap for the text. Rotation, flip and
// mirror are done by the transform alone, so the pieces are always placed as for a level line. The
// caller's transform and clipping are restored at the end.
void EmwGUIDrawerBase::DrawSeparatorLine(float cx, float cy, float length, float z, uint32_t colour, int style,
                                         const std::string& text, int alignment, Vyr::Font* font,
                                         Vyr::SpriteInfoArray* sprites, bool vertical, bool flip, bool mirror,
                                         bool middleDecoration) {
  Vyr::Texture* texture = GetGuiTexture();
  const d3d9::D3DXMATRIX savedTransform = DX8::GetTransform();
  const bool savedClipping = DX8::GraphicsState.clipInScreenSpace != 0;
  const uint32_t spriteCount = sprites ? sprites->GetCount() : 0;
  const Vyr::SpriteInfo* spriteTable = sprites ? sprites->GetElements() : nullptr;
  // Reflecting twice about the same centre cancels out, so the second call, before the text,
  // undoes the first.
  auto mirrorFlip = [&] {
    if (flip || mirror) {
      // Pre-multiplied: the last step given is the first applied to a point.
      DX8::Translate(cx, cy);
      DX8::Scale(mirror ? -1.0f : 1.0f, flip ? -1.0f : 1.0f);
      DX8::Translate(-cx, -cy);
    }
  };
  // A quarter turn about the centre stands the level layout upright.
  if (vertical) DX8::Rotate(cx, cy, -1.5707964f);
  mirrorFlip();

  const bool hasText = !text.empty() && font;
  Vyr::TextRect t;
  // Measured with the same limit and icon table that RenderText gets below, so the gap fits the
  // text that is drawn.
  if (hasText) font->GetTextRect(t, 0, 0, text.c_str(), 500, spriteCount, spriteTable);
  const float tw = t.right - t.left;

  // Left end, middle tile and right end. Style 7 shares its middle tile with style 6, and styles
  // not named here keep the first set.
  int L = 126, M = 127, R = 128;
  if (style == 6) L = 129, M = 130, R = 131;
  else if (style == 7) L = 263, M = 130, R = 264;
  else if (style == 8) L = 132, M = 133, R = 137;
  const Vyr::SpriteRecord* sl = SpriteIn(texture, L);
  const Vyr::SpriteRecord* sr = SpriteIn(texture, R);
  const float w = length, xl = cx - w / 2, xr = cx + w / 2;
  const float wl = sl ? W(*sl) : 0, wr = sr ? W(*sr) : 0;
  // The inner edges of the end pieces. With the centre at 200, length 300 and ends 20 wide, the
  // line spans 50 to 350 and the middle tile runs from 70 to 330.
  const float le = xl + wl, rs = xr - wr;
  auto piece = [&](int id, float x) {
    if (texture) texture->Draw(static_cast<uint32_t>(id), x, cy, z, colour);
  };
  auto run = [&](int id, float from, float runLength) {
    DrawTiledSprite(texture, id, from, cy, runLength, z, 0, 0, colour, colour);
  };
  // A vertical separator never shows its text; its line is drawn unbroken.
  const bool textShown = hasText && !vertical;
  float tx0 = 0, tx1 = 0;  // the text box on the line
  bool textPlaced = false;

  // Cleared once the ornamented form of style 8 has been drawn. It stays set when a sprite is
  // missing or the text is too wide, and style 8 then gets the simple line.
  bool plain = true;
  if (style == 8 && middleDecoration && HasSprites(texture, 137)) {
    const Vyr::SpriteRecord* s = &texture->GetSprite(0);
    // The ornament is made of 134 and 135, both placed at the centre. A tiled run reaches it from
    // either side and stops 3 short of it.
    const float A = le, B = cx + W(s[135]) - HX(s[135]) + 3, E = xr - W(s[137]);
    const float lenL = cx - HX(s[134]) - 3 - A, lenR = E - B;
    if (!textShown) {
      plain = false;
      piece(132, le);
      run(133, A, lenL);
      piece(134, cx);
      piece(135, cx);
      run(136, B, lenR);
      piece(137, E);
    } else if (!(tw > 2 * std::min(lenL, lenR))) {
      // The text fits if it is no wider than twice the shorter run: with runs of 100 and 90 it may
      // be up to 180 wide.
      plain = false;
      // The ornament parts around the centre, so the text is centred whatever alignment was asked
      // for.
      alignment = 2;
      tx0 = cx - tw / 2 + t.left - 3;
      tx1 = cx - tw / 2 + t.right + 3;
      textPlaced = true;
      // Each half of the ornament moves out by half the text box, and its run shortens by as much.
      // A text 60 wide makes a box of 66 and moves them by 33.
      const float split = (tx1 - tx0) / 2;
      piece(132, le);
      run(133, A, lenL - split);
      piece(134, cx - split);
      piece(135, cx + split);
      run(136, B + split, lenR - split);
      piece(137, E);
    }
  }
  if (plain) {
    if (!textShown) {
      piece(L, le);
      run(M, le, rs - le);
      piece(R, rs);
    } else {
      textPlaced = true;
      // The text box is in unmirrored coordinates while the pieces pass through the mirror, so the
      // end piece seen on the left is then the right one. These widths are those of the ends as
      // seen.
      const float wlm = mirror ? wr : wl, wrm = mirror ? wl : wr;
      switch (alignment) {
        case 0:
          tx0 = xl + t.left;
          tx1 = std::min(xl + tw + 3, xr);
          // The line is dropped altogether when the text leaves no room for the far end piece.
          if (tx1 <= xr - wrm) {
            if (!mirror) {
              run(M, tx1, rs - tx1);
              piece(R, rs);
            } else {
              piece(L, le);
              // Mirrored, this run lands to the right of the text. On a line from 0 to 300 with a
              // box of 63 and ends of 20 it covers 20 to 237, which is seen as 63 to 280.
              run(M, le, w - (tx1 - tx0) - wl);
            }
          }
          break;
        case 1:
          // The box ends at the line's right end and is held at its left end if the text is longer
          // than the line.
          tx0 = std::max(xr - tw + t.left - 3, xl);
          tx1 = xr;
          if (tx0 > xl + wlm) {
            if (!mirror) {
              piece(L, le);
              run(M, le, tx0 - le);
            } else {
              piece(R, rs);
              run(M, xl + (tx1 - tx0), w - (tx1 - tx0) - wr);
            }
          }
          break;
        case 2: {
          tx0 = std::max(cx - tw / 2 + t.left - 3, xl);
          tx1 = std::min(cx - tw / 2 + t.right + 3, xr);
          const float half = (tx1 - tx0) / 2;
          // The two sides are tested separately, so a side without room for its end piece is left
          // out while the other is still drawn.
          if (tx0 > xl + wlm) {
            piece(mirror ? R : L, mirror ? rs : le);
            if (!mirror)
              run(M, le, tx0 - le);
            else
              run(M, cx + half, rs - (cx + half));
          }
          if (xr - wrm >= tx1) {
            piece(mirror ? L : R, mirror ? le : rs);
            if (!mirror)
              run(M, tx1, rs - tx1);
            else
              run(M, le, (cx - half) - le);
          }
          break;
        }
        // Any other alignment shows the text at the left end and draws no line.
        default: tx0 = xl + t.left; break;
      }
    }
  }

  if (textShown && textPlaced) {
    // The line is flipped or mirrored; the text reads normally.
    mirrorFlip();
    // Alignments 1 and 2 began their box 3 before the text, so this step returns to the text's own
    // start. Alignment 0 has no such margin.
    const float x = tx0 + ((alignment & 3) ? 3.0f : 0.0f);
    float dy = 2;
    // The text's vertical shift depends on the style, and flipping the line changes it: for styles
    // 6 and 7 from 10 to -6.
    if (style == 8) dy = flip ? 3.0f : 1.0f;
    else if (style == 6 || style == 7) dy = flip ? -6.0f : 10.0f;
    font->RenderText(x, cy + dy, 0, text.c_str(), colour, 500, spriteCount, spriteTable);
  }
  DX8::SetTransform(savedTransform);
  // The batch is flushed before the clipping is put back, so that polygons already queued are not
  // drawn under the restored setting.
  if ((DX8::GraphicsState.clipInScreenSpace != 0) != savedClipping) {
    DX8::FlushBatch(false);
    DX8::SetClipping(savedClipping);
  }
}

int EmwGUIDrawerBase::DrawInnerFrame(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float> offset, int) {
  auto* frame = Vyr::Cast<Vyr::GUIInnerFrame>(widget);
  if (!frame) return 1;
  const Vyr::Point3D<float> at = Add(offset, frame->GetPosition());
  const Vyr::Point2D<float> size = frame->GetSize();
  const EmwGUIInnerFrameParam* param = EmwGUIInnerFrameParam::Of(frame);
  const int style = param ? param->style : kThinFrameStyle;
  DrawThinFrame(at.x, at.y, size.x, size.y, at.z, style, frame->GetColor().argb);
  return 1;
}

// Ids without a sound return null, which OnGUIEvent takes as silence. The names are string
// literals, so the caller has nothing to free.
const char* EmwGUIDrawerBase::GUIEventSound(int id) {
  switch (id) {
    case 0: return "sound_emw\\btn_hilight.ogg";
    case 1: return "sound_emw\\btn_click.ogg";
    case 5: return "sound_emw\\frm_open.ogg";
    case 7: return "sound_emw\\frm_closing.ogg";
    case 8: return "sound_emw\\frm_swap.ogg";
    case 17: return "sound_emw\\ttip_show.ogg";
    case 20: return "sound_emw\\crd_ass_art.ogg";
    case 21: return "sound_emw\\crd_ass_itm.ogg";
    case 22: return "sound_emw\\crd_ass_spl.ogg";
    case 23: return "sound_emw\\crd_ass_magic.ogg";
    case 24: return "sound_emw\\crd_ass_leg.ogg";
    case 25: return "sound_emw\\crd_flying.ogg";
    case 26: return "sound_emw\\crd_picked.ogg";
    case 27: return "sound_emw\\other_click.ogg";
    case 28: return "sound_emw\\crd_un_assigned.ogg";
    default: return nullptr;
  }
}

void EmwGUIDrawerBase::OnGUIEvent(int id) {
  const char* sound = GUIEventSound(id);
  // Silent events return before the sound output is asked for.
  if (!sound) return;
  EmwSoundOutput::Get()->PlayOnce(sound);
}
