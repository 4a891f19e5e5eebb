/*
 * Paints launcher widgets from numbered sprites of one atlas and answers the toolkit's questions
 * about fonts, colours, scales and sounds. The constructor loads fonts, then the atlas, then the
 * inline icon table that points into that atlas; the draw and update hooks work from these shared
 * resources and the destructor gives them back. A draw hook casts its widget, works out a screen
 * rectangle from the offset and the widget's position, and paints through an AtlasPainter,
 * switching to additive blending only for glows and back again afterwards. Frames are the richest
 * case: DrawFrame may set a temporary transform, runs the contents inside a clip, adds border and
 * title, and lays DrawFrameSweep on top. Slider glow levels persist between frames in a list keyed
 * by weak references.
 */
#include "launcher/gui/gui_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app_hooks.h"
#include "engine/audio/sound_manager.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_progressbar.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_separator.h"
#include "engine/gui/gui_slider.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/gui/proto_drawer.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "launcher/gui/drawer_parts.h"
#include "launcher/gui/gui_param_object.h"
#include "launcher/gui/icon_helper.h"

namespace {

using Vyr::Color;
using Vyr::GUIRect;

// The index is the font kind that GetFont takes, so the order is part of the interface; entry 0 is
// also the fallback for widgets without a font of their own.
constexpr const char* kFontNames[3] = {"fonts\\tiresias12pt.vyr_fnt", "fonts\\tiresias18pt.vyr_fnt",
                                       "fonts\\tiresias24pt.vyr_fnt"};
using namespace OrvDrawerParts;

}  // namespace

// BuildInlineIcons reads sprite 19's measurements and stores the atlas in each icon record, so the
// atlas has to be fetched before it runs. The metric records are zeroed first and then record 6
// alone gets 10 in all four fields.
OrvGUIDrawer::OrvGUIDrawer() {
  Vyr::LogScope scope(Vyr::LOG_INFO, "OrvGUIDrawer::OrvGUIDrawer()");
  LoadFonts();
  atlas_ = Vyr::TextureManager::Get()->GetTexture(kAtlasName, true);
  BuildInlineIcons();
  tooltipDelay_ = 0.5f;
  for (auto& record : metrics_.records) record = {0, 0, 0, 0};
  metrics_.records[6] = {10, 10, 10, 10};
}

// Gives back the one reference held on each resource. Every pointer is tested first because a load
// may have left it null, and cleared afterwards so that no stale pointer remains.
OrvGUIDrawer::~OrvGUIDrawer() {
  if (atlas_) atlas_->Release();
  atlas_ = nullptr;
  if (inlineIcons_) inlineIcons_->Release();
  inlineIcons_ = nullptr;
  for (Vyr::Font*& font : fonts_) {
    if (font) font->Release();
    font = nullptr;
  }
}

// Can run repeatedly. The new font is fetched before the old reference is dropped, so a font that
// comes back unchanged is never without a reference in between. On the first call the slots are
// null and there is nothing to release. A failed load leaves null in the slot, which is why the
// draw code tests its font before using it.
void OrvGUIDrawer::LoadFonts() {
  Vyr::FontManager* manager = Vyr::FontManager::Get();
  for (int i = 0; i < 3; ++i) {
    Vyr::Font* font = manager->GetFont(kFontNames[i], true);
    if (fonts_[i]) fonts_[i]->Release();
    fonts_[i] = font;
  }
}

// Fills the table of small icons that can be placed inside text. Most rows are constants; the last
// one depends on the measured size of sprite 19. Row order is the icon index, and OnActivate later
// hands the same array to the icon helper.
void OrvGUIDrawer::BuildInlineIcons() {
  struct Initial {
    uint32_t sprite, colour;
    float scale, before, after, y;
  };
  float hotX = 0, width = 0;
  // Without an atlas, or with one too short to hold sprite 19, both measurements stay 0 and the
  // last icon simply gets no padding correction.
  if (atlas_ && atlas_->GetSpriteCount() > 19) {
    hotX = atlas_->GetSprite(19).hotX;
    width = atlas_->GetSprite(19).width;
  }
  // Columns are sprite, colour, scale, padding before, padding after and vertical offset. In the
  // last row the two paddings add up to minus the scaled width: with hotX 10 and width 30 they are
  // -8 and -16, together -24, which is 0.8 * 30.
  const Initial records[kInlineIconCount] = {
      {170, 0xFFFFFFFFu, 1.0f, 0, 2.0f, 3.0f},   {169, 0xFFFFFFFFu, 1.0f, 0, 0, 4.0f},
      {171, 0xFF38FF02u, 1.0f, 0, 2.0f, 10.0f},  {168, 0xFFFFE27Eu, 1.0f, 0, 1.0f, 10.0f},
      {245, 0xFFFFE27Eu, 1.0f, 0, 1.0f, 3.0f},   {246, 0xFFFFE27Eu, 1.0f, 0, 1.0f, 3.0f},
      {19, 0xC8FFFFFFu, 0.8f, -0.8f * hotX, 0.8f * (hotX - width), 6.0f},
  };
  inlineIcons_ = new Vyr::SpriteInfoArray();
  inlineIcons_->AddRef();
  inlineIcons_->Resize(kInlineIconCount);
  for (uint32_t i = 0; i < kInlineIconCount; ++i) {
    Vyr::SpriteInfo& record = (*inlineIcons_)[i];
    record.SetTexture(atlas_);
    record.sprite = records[i].sprite;
    record.colour = records[i].colour;
    record.rotation = 0;
    record.scale = records[i].scale;
    record.padBefore = records[i].before;
    record.padAfter = records[i].after;
    record.offsetX = 0;
    record.offsetY = records[i].y;
    record.alpha = -1.0f;
  }
}

// Values are ARGB with alpha in the top byte, so 0x80000000 is black at about half opacity. Within
// this drawer kind 0 colours frame titles and tooltip captions and kind 6 is the base of
// UntexturedFill; an unknown kind gets the dark default instead of failing.
Color OrvGUIDrawer::GetColor(int kind) {
  switch (kind) {
    case 0: return Color(0xFFE8BC82u);
    case 1: return Color(0xC00F0801u);
    case 2: return Color(0xFFC0C0C0u);
    case 3: return Color(0x80000000u);
    case 4: return Color(0xC00F0801u);
    case 5: return Color(0x805ECEFFu);
    case 6: return Color(0x80000000u);
    case 7: return Color(0xFFFFFFFFu);
    default: return Color(0xEB0F0801u);
  }
}

float OrvGUIDrawer::GetScale(int kind) {
  switch (kind) {
    case 0: return 1.25f;
    case 1: return 1.45f;
    case 2: return 1.25f;
    case 3: return 2.6f;
    case 4: return 0.7f;
    default: return 0.0f;
  }
}

const char* OrvGUIDrawer::SoundForEvent(int code) {
  switch (code) {
    case 1: return "sound\\btn_click.ogg";
    case 5: return "sound\\frm_open.ogg";
    case 7: return "sound\\frm_closing.ogg";
    case 8: return "sound\\frm_swap.ogg";
    case 17: return "sound\\ttip_show.ogg";
    case 19: return "sound\\side_menu_open.ogg";
    default: return nullptr;
  }
}

// Leaves the event code unchanged although it arrives by reference; a code without a sound ends
// here before the sound manager is touched.
void OrvGUIDrawer::NotifyWidget(Vyr::GUIWidget*, int& code, Vyr::Point3D<float>, int) {
  const char* sound = SoundForEvent(code);
  if (!sound) return;
  Vyr::SoundManager::Instance()->PlaySound(sound);
}

// Reproduces the current colour operation on the CPU for plain rectangles. Any operation other
// than 2 or 3 returns the base colour unchanged.
uint32_t OrvGUIDrawer::UntexturedFill() {
  const uint32_t base = GetColor(6).argb;
  const DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  uint32_t out = base;
  if (g.colorOperation == 2) {  // flash: the constant colour is added
    // The base alpha is kept and only the three colour channels are added, each capped at 255 so
    // that it cannot carry into its neighbour. From base 0x80000000 and constant 0x00FF4000 the
    // result is 0x80FF4000.
    out = base & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      uint32_t sum = ((base >> shift) & 0xFF) + ((g.constantColor >> shift) & 0xFF);
      out |= std::min(sum, 255u) << shift;
    }
  } else if (g.colorOperation == 3) {  // tint: each channel scaled by the constant colour
    // Here alpha is scaled too, hence the loop to 32. Base alpha 0x80 with constant alpha 0x80
    // gives 128 * 128 / 255 = 64, so 0x40.
    out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      uint32_t channel = ((base >> shift) & 0xFF) * ((g.constantColor >> shift) & 0xFF) / 255;
      out |= std::min(channel, 255u) << shift;
    }
  }
  return out;
}

void OrvGUIDrawer::OnActivate(int param) { OrvIconHelper::Instance()->ApplyInputIcons(inlineIcons_, param != 0); }

// The given rectangle is the centre line of the border, so the artwork reaches half an edge's
// thickness beyond it on each side. Any style number is accepted because it is clamped before it
// indexes the table.
void OrvGUIDrawer::DrawBox(float x0, float y0, float width, float height, int style, float alpha) {
  style = std::clamp(style, 0, 1);
  struct Pieces {
    int topLeft[3], top, topRight[3], right, bottomRight[3], bottom, bottomLeft[3], left;
  };
  // One row per style. A corner is three sprites laid over each other at the same point; the first
  // of them is the one whose size decides where the adjoining edges begin.
  static const Pieces kStyles[2] = {
      {{40, 78, 79}, 38, {43, 81, 80}, 45, {42, 82, 83}, 39, {41, 85, 84}, 44},
      {{47, 71, 70}, 50, {48, 72, 73}, 54, {49, 76, 77}, 51, {46, 74, 75}, 53},
  };
  const Pieces& p = kStyles[style];
  AtlasPainter paint(atlas_);
  // Alpha has to lie in 0..1: 0.5 becomes 127 and so 0x7FFFFFFF, whereas 1.01 would become 257,
  // lose its high bit in the shift and end up almost transparent.
  uint32_t colour = (static_cast<uint32_t>(static_cast<int>(alpha * 255.0f)) << 24) | 0xFFFFFFu;
  float x1 = x0 + width, y1 = y0 + height;
  auto corner = [&](const int (&ids)[3], float x, float y) {
    for (int id : ids) paint.AtHotSpot(id, colour, x, y);
  };
  // Edges start half a corner in from each end and are painted first, so that the corners drawn
  // afterwards cover the joints.
  paint.TileH(p.top, colour, x0 + paint.Width(p.topLeft[0]) / 2, y0 - paint.Height(p.top) / 2,
              x1 - paint.Width(p.topRight[0]) / 2, y0 + paint.Height(p.top) / 2);
  paint.TileH(p.bottom, colour, x0 + paint.Width(p.bottomLeft[0]) / 2, y1 - paint.Height(p.bottom) / 2,
              x1 - paint.Width(p.bottomRight[0]) / 2, y1 + paint.Height(p.bottom) / 2);
  paint.TileV(p.left, colour, x0 - paint.Width(p.left) / 2, y0 + paint.Height(p.topLeft[0]) / 2,
              x0 + paint.Width(p.left) / 2, y1 - paint.Height(p.bottomLeft[0]) / 2);
  paint.TileV(p.right, colour, x1 - paint.Width(p.right) / 2, y0 + paint.Height(p.topRight[0]) / 2,
              x1 + paint.Width(p.right) / 2, y1 - paint.Height(p.bottomRight[0]) / 2);
  corner(p.topLeft, x0, y0);
  corner(p.topRight, x1, y0);
  corner(p.bottomRight, x1, y1);
  corner(p.bottomLeft, x0, y1);
}

// Returns 1 on every path, including those that paint nothing. The look is chosen by a parameter
// object among the button's children; position, press shift and colours are worked out once and
// shared by the styles.
int OrvGUIDrawer::DrawButton(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  auto* button = Vyr::Cast<Vyr::GUIButton>(widget);
  if (!button) return 1;
  const float appear = button->GetAnimTimer();
  // A negative timer means the button is not showing yet; from 0 upwards the value becomes the
  // opacity of the text.
  if (appear < 0) return 1;
  Vyr::EnsureAlphaBlend();
  const bool enabled = button->IsEnabled();
  const uint32_t state = enabled ? 0xFFFFFFFFu : 0xFFC8C8C8u;
  const uint32_t w = ColourProduct(state, 0xFFFFFFFFu);

  // The first OrvGUIParamObject child decides the style and later ones are ignored. Without one
  // the button uses style 3; a value outside 2..5 draws nothing.
  int style = 3;
  for (Vyr::GUIWidget* child : button->Widgets().Members()) {
    if (auto* params = Vyr::Cast<OrvGUIParamObject>(child)) {
      style = params->GetButtonType();
      break;
    }
  }
  if (style < 2 || style > 5) return 1;

  const Vyr::Point3D<float> p = button->GetPosition();
  const Vyr::Point2D<float> size = button->GetSize();
  const bool pressed = button->ShowsPressed();
  const float press = pressed ? 1.0f : 0.0f;
  const float x0 = offset.x + p.x, x1 = x0 + size.x;
  const float y0 = offset.y + p.y + press, y1 = y0 + size.y + press;
  const float mid = (y0 + y1) / 2;
  // Stays true a little beyond the press itself while the button reports a fresh press, so the
  // pressed glow and ornament shifts also show for a quick click.
  const bool recent = pressed || button->IsFreshPress();
  AtlasPainter paint(atlas_);

  // Draws the label over the shared rectangle, with the drawer's font 0 standing in when the
  // button has none. The filter colour's alpha affects enabled buttons only; a disabled label uses
  // mid grey instead.
  auto drawText = [&] {
    Vyr::Font* font = button->GetFont() ? button->GetFont() : fonts_[0];
    if (!font) return;
    uint32_t alpha = static_cast<uint32_t>(static_cast<int>(appear * 255.0f)) << 24;
    uint32_t colour;
    if (enabled) {
      colour = ColourProduct(alpha | 0xFFFFFFu, state);
      colour = WithAlphaFactor(colour, button->GetFilterColor().a() / 255.0f);
    } else {
      colour = ColourProduct(alpha | 0x808080u, state);
    }
    Vyr::SpriteInfoArray* icons = button->GetTextIcons();
    font->RenderTextInRect(Vyr::TextRect{x0, y0 - 2, x1, y1}, 0, 6, button->GetDisplayLabel().c_str(), colour, 1.2f,
                           icons ? icons->GetCount() : 0, icons ? icons->GetElements() : nullptr);
  };
  // Lays sprite 26 over the button as an additive highlight. A recent press shows it at full
  // strength, otherwise it follows the eased highlight up to 30 percent, or 60 in pad mode. At
  // highlight 1 without a pad, 0.3 * 255 gives alpha 76.
  auto drawGlow = [&](float scaleY) {
    const Vyr::SpriteRecord* s = paint.Sprite(26);
    // Besides a missing sprite this rules out a zero width, which is the divisor of the horizontal
    // scale below.
    if (!s || s->width == 0) return;
    uint32_t colour = 0xFFFFFFFFu;
    if (!recent) {
      float a = Vyr::EaseInOutQuad(button->GetHighlight()) * 0.3f;
      if (PadMode()) a *= 2;
      colour = ColourProduct((static_cast<uint32_t>(static_cast<int>(a * 255.0f)) << 24) | 0xFFFFFFu, state);
    }
    SetBlend(kBlendAdditive);
    paint.Bind();
    // The glow is made 10 percent wider than the button: a 200 wide button and a 110 wide sprite
    // give 220 / 110 = 2.
    float scaleX = (x1 - x0) * 1.1f / static_cast<float>(s->width);
    atlas_->DrawEx(26, (x0 + x1) / 2 - 3, (y0 + y1) / 2 + 3, 0, scaleX, scaleY, 0, colour);
    // Blending has to go back to normal here, or everything painted after the glow would be added
    // to the picture too.
    SetBlend(kBlendNormal);
  };

  switch (style) {
    case 3:
    case 2:
      // Styles 2 and 3 share this bar of left cap, right cap and tiled middle, inset by 15 on both
      // sides. Style 3 then covers it with a full-width panel, while style 2 adds side ornaments
      // and two stretched lines.
      paint.Centred(5, w, x0 + 15, mid);
      paint.Centred(93, w, x1 - 15 - paint.Width(93), mid);
      paint.TileH(92, w, x0 + 15 + paint.Width(5), mid - paint.Height(92) / 2, x1 - 15 - paint.Width(93),
                  mid + paint.Height(92) / 2);
      if (style == 3) {
        float h = paint.Height(1);
        paint.Rect(1, w, x0, mid - h / 2, x0 + paint.Width(1), mid + h / 2);
        paint.Rect(95, w, x1 - paint.Width(95), mid - h / 2, x1, mid + h / 2);
        paint.TileH(94, w, x0 + paint.Width(1), mid - h / 2, x1 - paint.Width(95), mid + h / 2);
        // This is the only style that draws child widgets. They get x0 and y0 as their offset,
        // which already include the button's position and press shift, so they move with it; the
        // label comes after them and stays on top.
        DrawChildren(button, dt, {x0, y0, offset.z}, param);
        drawText();
      } else {
        drawText();
        // After a press the two side ornaments move 2 units inwards, towards the label.
        float e = recent ? 2.0f : 0.0f;
        paint.Centred(3, w, x0 + 6 + e, mid + 2);
        paint.Centred(4, w, x1 - 6 - e - paint.Width(4), mid + 2);
        float stretch = paint.Width(55) > 0 ? (x1 - x0 - paint.Width(3) - paint.Width(4)) / paint.Width(55) : 0;
        for (int id : {55, 56}) {
          // The looked-up record serves only as a test that the sprite exists before its number is
          // passed to DrawEx.
          if (const Vyr::SpriteRecord* s = paint.Sprite(id)) {
            paint.Bind();
            atlas_->DrawEx(static_cast<uint32_t>(id), (x0 + x1) / 2, mid, 0, stretch, 1, 0, 0xFFFFFFFFu);
            (void)s;
          }
        }
      }
      drawGlow(3.6f);
      break;
    case 4: {
      paint.Rect(5, w, x0, y0, x0 + paint.Width(5), y1);
      paint.Rect(93, w, x1 - paint.Width(93), y0, x1, y1);
      paint.TileH(92, w, x0 + paint.Width(5), y0, x1 - paint.Width(93), y1);
      // The overlay artwork reaches past the button, and its overhang is scaled with the height.
      // For a 60 high button and a 30 high sprite k is 2, so it begins 10 above the button and
      // ends 16 below.
      float k = paint.Height(16) > 0 ? (y1 - y0) / paint.Height(16) : 0;
      paint.Rect(16, w, x0 - 3, y0 - 5 * k, x0 + paint.Width(16), y1 + 8 * k);
      paint.Rect(87, w, x1 - paint.Width(87), y0 - 5 * k, x1 + 3, y1 + 8 * k);
      paint.TileH(86, w, x0 + paint.Width(16), y0 - 5 * k, x1 - paint.Width(87), y1 + 8 * k);
      drawText();
      drawGlow(2.4f);
      break;
    }
    case 5: {
      // Uses the unshifted top, because this style has its own press movement: the icon sits 1
      // lower at rest and 2 lower after a press. It has no label and its base icon is not greyed
      // when disabled.
      const float top = offset.y + p.y;
      const float c = recent ? 2.0f : 1.0f;
      const float hx = x0 + paint.Width(100) / 2, hy = top + paint.Height(100) / 2 + c;
      paint.AtHotSpot(100, 0xFFFFFFFFu, hx, hy);
      float h = Vyr::EaseInOutQuad(button->GetHighlight()) * 0.3f;
      // Combines two alpha bytes with a shift by 8 in place of a division by 255, which loses a
      // little: highlight 1 gives 76 * 255 >> 8 = 75.
      uint32_t alpha = (static_cast<uint32_t>(static_cast<int>(h * 255.0f)) * (state >> 24)) >> 8;
      SetBlend(kBlendAdditive);
      paint.AtHotSpot(101, (alpha << 24) | (w & 0xFFFFFFu), hx, hy);
      SetBlend(kBlendNormal);
      break;
    }
  }
  Vyr::EnsureAlphaBlend();
  return 1;
}

namespace {

// The pieces of a frame outline drawn under a band of light (the open, close and swap sweep).
struct OutlinePieces {
  // Sprite numbers of one outline set. The corner, side and flat edges are mirrored for the
  // opposite sides, so one sprite of each is enough; the plate may have separate artwork for its
  // right end.
  int corner, sideEdge, flatEdge, plateEnd, plateEndRight, plateMiddle;
};

// Draws the outline pieces as band quads: each vertex's alpha follows the ramp (t0..t3) of x + y.
void DrawBandOutline(const AtlasPainter& paint, const OutlinePieces& pieces, float x0, float y0, float x1, float y1,
                     float titleWidth, uint32_t colour, const float (&t)[4]) {
  // Mirroring is done by exchanging texture coordinates, which leaves the quad itself in place.
  // Empty or inverted rectangles are dropped, as happens to the top edge pieces when the title
  // plate takes up the whole width. Long pieces are split into more cells because alpha is set per
  // vertex and a single quad would blur the band across its length.
  auto band = [&](int sprite, float left, float top, float right, float bottom, int columns, int rows, bool mirrorX,
                  bool mirrorY) {
    const Vyr::SpriteRecord* s = paint.Sprite(sprite);
    if (!s || right <= left || bottom <= top) return;
    paint.Bind();
    float u1 = mirrorX ? s->right : s->left, u2 = mirrorX ? s->left : s->right;
    float v1 = mirrorY ? s->bottom : s->top, v2 = mirrorY ? s->top : s->bottom;
    Vyr::DrawFadedGrid(left, top, right - left, bottom - top, columns, rows, u1, v1, u2, v2, colour, t[0], t[1], t[2],
                       t[3]);
  };
  const float cw = paint.Width(pieces.corner), ch = paint.Height(pieces.corner);
  const Vyr::SpriteRecord* corner = paint.Sprite(pieces.corner);
  const float hx = corner ? corner->hotX : 0, hy = corner ? corner->hotY : 0;
  // The corners are mirrored about the frame's edges through the hot spot. With width 40 and hotX
  // 10 the left one covers x0 - 10 to x0 + 30 and the right one x1 - 30 to x1 + 10.
  band(pieces.corner, x0 - hx, y0 - hy, x0 - hx + cw, y0 - hy + ch, 1, 1, false, false);
  band(pieces.corner, x1 - (cw - hx), y0 - hy, x1 + hx, y0 - hy + ch, 1, 1, true, false);
  band(pieces.corner, x0 - hx, y1 - (ch - hy), x0 - hx + cw, y1 + hy, 1, 1, false, true);
  band(pieces.corner, x1 - (cw - hx), y1 - (ch - hy), x1 + hx, y1 + hy, 1, 1, true, true);
  const float sw = paint.Width(pieces.sideEdge) / 2;
  band(pieces.sideEdge, x0 - sw, y0 - hy + ch, x0 + sw, y1 - (ch - hy), 1, 4, false, false);
  band(pieces.sideEdge, x1 - sw, y0 - hy + ch, x1 + sw, y1 - (ch - hy), 1, 4, true, false);
  const float fh = paint.Height(pieces.flatEdge) / 2;
  band(pieces.flatEdge, x0 - hx + cw, y1 - fh, x1 - (cw - hx), y1 + fh, 4, 1, false, true);
  const float plateLeft = (x0 + x1) / 2 - titleWidth / 2, plateRight = plateLeft + titleWidth + 3;
  const float endW = paint.Width(pieces.plateEnd), endH = paint.Height(pieces.plateEnd) / 2;
  // The top edge is in two parts that stop at the ends of the title plate, leaving the plate's
  // span free.
  band(pieces.flatEdge, x0 - hx + cw, y0 - fh, plateLeft - endW, y0 + fh, 2, 1, false, false);
  band(pieces.flatEdge, plateRight + endW, y0 - fh, x1 - (cw - hx), y0 + fh, 2, 1, false, false);
  band(pieces.plateEnd, plateLeft - endW, y0 - endH, plateLeft, y0 + endH, 1, 1, false, false);
  // If both ends name the same sprite it is mirrored for the right side; a separate right sprite
  // is drawn as it is.
  band(pieces.plateEndRight, plateRight, y0 - endH, plateRight + endW, y0 + endH, 1, 1, pieces.plateEndRight ==
       pieces.plateEnd, false);
  const float midH = paint.Height(pieces.plateMiddle) / 2;
  band(pieces.plateMiddle, plateLeft, y0 - midH, plateRight, y0 + midH, 2, 1, false, false);
}

}  // namespace

// Two passes: a dark blue band with its own outline that is active only in the middle of the
// animation, then an additive glow outline throughout. Opening states move the band forwards with
// progress and the others use 1 - progress.
void OrvGUIDrawer::DrawFrameSweep(float x0, float y0, float width, float height, float progress, int32_t state,
                                  float titleWidth) {
  AtlasPainter paint(atlas_);
  const float x1 = x0 + width, y1 = y0 + height;
  const bool opening = state == Vyr::GUIFrame::APPEARING || state == Vyr::GUIFrame::SWAPPED_IN;
  // Stretches the middle of the animation over 0..1, so this pass runs only for progress between
  // about 0.22 and 0.78; progress 0.5 gives a = 0.5.
  const float a = progress * 1.8f - 0.4f;
  if (a > 0 && a < 1) {
    const float d = width + height;
    const float s = opening ? a * d : (1 - a) * d;
    // Across the frame x + y grows by d, and the ramp's four points lie d apart. For a 300 by 100
    // frame at the origin, d is 400; at s = 200 the points are -400, 0, 400 and 800, so the middle
    // section exactly covers the frame. At s = 0 the ramp ends where the frame begins, and at s =
    // 400 it starts where the frame ends.
    const float l = x0 + y0 + 4 * s;
    const float t[4] = {l - 3 * d, l - 2 * d, l - d, l};
    constexpr float kPi = 3.14159265358979f;
    // Brightness rises and falls once during the pass: the cosine is -1 at both ends and 1 at a =
    // 0.5, which gives blue values of 0 and 20.
    const float r = std::cos(2 * kPi * a - kPi);
    const uint32_t colour = 0xFF000000u | static_cast<uint32_t>(static_cast<int>((r + 1) * 0.5f * 20));
    Vyr::UnbindTexture();
    Vyr::DrawFadedGrid(x0 + 6, y0 + 4, width - 12, height - 12, 1, 1, 0, 0, 1, 1, colour, t[0], t[1], t[2], t[3]);
    DrawBandOutline(paint, {144, 145, 146, 147, 147, 148}, x0, y0, x1, y1, titleWidth, colour, t);
  }
  const float g = width + height;
  const float s = opening ? g * progress : (1 - progress) * g;
  const float l = x0 + y0 + 4 * s;
  const float t[4] = {l - 3 * g, l - 2 * g, l - g, l};
  // While swapping out, the glow fades along with progress as well as moving; in all other states
  // it keeps full strength.
  uint32_t glow = 0xFFFFFFFFu;
  if (state == Vyr::GUIFrame::SWAPPING_OUT)
    glow = (static_cast<uint32_t>(static_cast<int>(Vyr::EaseInOutQuad(progress) * 255.0f)) << 24) | 0xFFFFFFu;
  SetBlend(kBlendAdditive);
  DrawBandOutline(paint, {138, 139, 140, 141, 143, 142}, x0, y0, x1, y1, titleWidth, glow, t);
  SetBlend(kBlendNormal);
}

// Draws in a fixed order: transform, contents, border and title, sweep, transform back, then the
// frame being swapped to. A widget that is not a frame, or a frame with a negative size, has only
// its children drawn.
int OrvGUIDrawer::DrawFrame(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  auto* frame = Vyr::Cast<Vyr::GUIFrame>(widget);
  if (!frame) return DrawChildren(widget, dt, offset, param);
  const Vyr::Point3D<float> p = frame->GetPosition();
  const Vyr::Point2D<float> size = frame->GetSize();
  if (size.x < 0 || size.y < 0) return DrawChildren(frame, dt, offset, param);
  const float x0 = offset.x + p.x, y0 = offset.y + p.y, x1 = x0 + size.x, y1 = y0 + size.y;
  const float progress = frame->GetProgress();
  const int32_t state = frame->GetState();
  Vyr::EnsureAlphaBlend();
  Vyr::UnbindTexture();
  AtlasPainter paint(atlas_);

  // The appear animation about the frame's centre: a pop to 110 % and back while opening, closing
  // or swapping in (sliding in from the left), a shrink to the right while swapping out.
  const bool transformed = state != Vyr::GUIFrame::OPEN && DX8::IsDeviceUsable();
  // Filled only when the flag above is set, and read back under the same flag.
  d3d9::D3DXMATRIX savedTransform;
  if (transformed) {
    savedTransform = DX8::GetTransform();
    float scale = 1, shift = 0;
    if (state == Vyr::GUIFrame::SWAPPING_OUT) {
      // Swapping out runs from progress 1, with scale 1 and no shift, down to progress 0, with
      // scale 0.8 and a shift of 250 to the right.
      scale = 1 - (1 - (Vyr::EaseInOutQuad(progress / 2) + 0.5f)) * 0.4f;
      shift = 250 - Vyr::EaseInOutQuad(progress) * 250;
    } else {
      constexpr float kHalfPi = 1.57079632679f;
      // The two halves meet at progress 0.4, where both give v = 1 and so scale 1.1; at progress 0
      // and 1 v is 0 and the frame has its normal size.
      float v = progress < 0.4f ? std::sin(progress / 0.4f * kHalfPi) : Vyr::EaseInOutQuad(1 - (progress - 0.4f) / 0.6f);
      scale = 1 + 0.1f * v;
      if (state == Vyr::GUIFrame::SWAPPED_IN) shift = Vyr::EaseInOutQuad(progress) * 250 - 250;
    }
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // Quads already queued belong to the old transform, so they are flushed before it changes; the
    // same is done before the saved matrix is put back.
    DX8::FlushBatch(false);
    DX8::Translate(shift, 0);
    // Moving the centre to the origin, scaling and moving back keeps the centre fixed; scaling
    // alone would also shift the frame.
    DX8::Translate(cx, cy);
    DX8::Scale(scale, scale);
    DX8::Translate(-cx, -cy);
  }

  Vyr::Font* font = frame->GetFont() ? frame->GetFont() : fonts_[0];
  const std::string title = frame->GetDisplayLabel();
  float titleWidth = 20;
  if (font && !title.empty()) {
    Vyr::Point2D<float> end = font->GetTextEndInRect(Vyr::TextRect{0, 0, 500, 10000}, title.c_str(), 1.2f, 0, nullptr);
    // The measured width is cut to a whole number and given 20 of room, so 133.7 becomes 153. An
    // untitled frame keeps a plate 20 wide. Border and sweep both use this value, which keeps
    // their plates together.
    titleWidth = static_cast<float>(static_cast<int>(end.x)) + 20;
  }

  // Below half progress only the sweep is visible; background, contents and border appear together
  // once it is passed.
  if (progress > 0.5f) {
    Vyr::ClipRectScope narrowed;
    narrowed.Narrow(GUIRect{x0, y0, x1, y1});
    Vyr::DrawRect(x0, y0, x1, y1, 0, frame->GetFilterColor().argb);
    Vyr::InputState* input = Vyr::Root::Instance() ? &Vyr::Root::Instance()->GetInputState() : nullptr;
    // The blocked flag is 0 only while this frame's contents run and is set to 1 straight after
    // them, whatever it was before.
    if (input) input->blocked = 0, input->autoUnblock = 1;
    frame->RenderContents(dt, offset, param);
    if (input) input->blocked = 1, input->autoUnblock = 1;
    // The clip has to be lifted before the border is drawn, because edges, corners and title reach
    // outside the frame's rectangle.
    narrowed.Restore();
    Vyr::EnsureAlphaBlend();

    // Border: edges between the corners, the title plate over the top edge, then the corners.
    const uint32_t white = 0xFFFFFFFFu;
    const float plateLeft = x0 + size.x / 2 - titleWidth / 2, plateRight = plateLeft + titleWidth + 1;
    auto edgeH = [&](int id, float from, float to, float y) {
      paint.TileH(id, white, from, y - paint.Height(id) / 2, to, y + paint.Height(id) / 2);
    };
    auto edgeV = [&](int id, float x, float from, float to) {
      paint.TileV(id, white, x - paint.Width(id) / 2, from, x + paint.Width(id) / 2, to);
    };
    // The top edge leaves a gap for the plate and for the two ornaments on either side of it; the
    // gap's limits repeat the positions used for those sprites below, so they have to change
    // together.
    edgeH(27, x0 + paint.Width(31) / 2, plateLeft - paint.Width(35) - paint.Width(58), y0);
    edgeH(27, plateRight + 1 + paint.Width(60) + 1 + paint.Width(59), x1 - paint.Width(32) / 2, y0);
    edgeH(28, x0 + paint.Width(29) / 2, x1 - paint.Width(30) / 2, y1);
    edgeV(33, x0, y0 + paint.Height(31) / 2, y1 - paint.Height(29) / 2);
    edgeV(34, x1, y0 + paint.Height(32) / 2, y1 - paint.Height(30) / 2);
    paint.TileH(61, white, plateLeft, y0 + 2 - paint.Height(61) / 2, plateRight, y0 + 2 + paint.Height(61) / 2);
    paint.Centred(35, white, plateLeft - paint.Width(35), y0 + 2);
    paint.Centred(58, white, plateLeft - paint.Width(35) - paint.Width(58), y0 - 2);
    paint.Centred(60, white, plateRight + 1, y0 + 2);
    paint.Centred(59, white, plateRight + 1 + paint.Width(60) + 1, y0 - 1);
    for (int id : {31, 66, 67}) paint.AtHotSpot(id, white, x0, y0);
    for (int id : {32, 68, 69}) paint.AtHotSpot(id, white, x1, y0);
    for (int id : {29, 62, 63}) paint.AtHotSpot(id, white, x0, y1);
    for (int id : {30, 64, 65}) paint.AtHotSpot(id, white, x1, y1);
    if (font && !title.empty()) {
      // The text box is twice the plate's height and centred 3 above the top edge, which puts the
      // title on the plate.
      float h = paint.Height(61);
      font->RenderTextInRect(Vyr::TextRect{x0, y0 - h - 3, x1, y0 + h - 3}, 0, 6, title.c_str(), GetColor(0).argb,
                             1.2f, 0, nullptr);
    }
  }

  // Comes last under the transform, so the band moves and scales with the frame and lies over its
  // contents.
  if (progress < 1) DrawFrameSweep(x0, y0, size.x, size.y, progress, state, titleWidth);

  if (transformed) {
    DX8::FlushBatch(false);
    DX8::SetTransform(savedTransform);
  }

  // The state is read again because the contents have run since the first read. The target is
  // drawn after the transform has been restored, so it does not take over this frame's shrink and
  // shift. Its own drawer is made current before GetCurrent is called, and the previous one is put
  // back afterwards.
  if (frame->GetState() == Vyr::GUIFrame::SWAPPING_OUT) {
    if (Vyr::GUIFrame* target = frame->GetSwapTarget()) {
      target->ApplyCustomDrawer();
      Vyr::IGUIDrawer::GetCurrent()->DrawFrame(target, dt, offset, param);
      target->RestoreDrawer();
    }
  }
  return 1;
}

// Darkens the scene behind a frame in step with its progress. A frame swapping in draws nothing
// here, while the one swapping out holds full strength, so the backdrop stays even during a swap
// and is not applied twice.
int OrvGUIDrawer::DrawFrameBackground(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float>, int) {
  auto* frame = Vyr::Cast<Vyr::GUIFrame>(widget);
  if (!frame || !frame->GetFadeBackground() || frame->GetState() == Vyr::GUIFrame::SWAPPED_IN) return 1;
  const float f = frame->GetState() == Vyr::GUIFrame::SWAPPING_OUT ? 1.0f : frame->GetProgress();
  // The post-process pass only acts on a frame that captures the scene; on any other the scene is
  // darkened as without shaders, or nothing would cover it.
  if (frame->IsPostProcessActive() && DX8::GraphicsState.postProcessCounter > 0) {
    // The frame's post-process pass desaturates, blurs and tints the scene behind it.
    Vyr::GUIProtoDrawer* proto = Vyr::Cast<Vyr::GUIProtoDrawer>(Vyr::IGUIDrawer::FindDrawer("GUIProtoDrawer"));
    if (proto) {
      Vyr::GUIFrameBackgroundLook look;
      look.fadeBackground = true;
      look.capturing = true;
      look.blur = frame->GetBlur();
      look.desaturate = frame->GetDesaturate();
      look.postProcessColor = frame->GetPostProcessColor();
      look.noShaderFadeColor = frame->GetNoShaderFadeColor();
      look.progress = f;
      return proto->DrawFrameBackgroundLook(frame, look);
    }
    return 1;
  }
  SetBlend(kBlendNormal);
  Vyr::UnbindTexture();
  Vyr::FillScreen(true, 0, WithAlphaFactor(frame->GetNoShaderFadeColor().argb, f));
  return 1;
}

int OrvGUIDrawer::DrawKeySelectBox(Vyr::GUIWidget*, Vyr::VyrTime, Vyr::Point3D<float>, int) { return 1; }

int OrvGUIDrawer::DrawCheckbox(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float> offset, int) {
  auto* box = Vyr::Cast<Vyr::GUICheckbox>(widget);
  if (!box) return 1;
  Vyr::EnsureAlphaBlend();
  const bool enabled = box->IsEnabled(), checked = box->IsChecked();
  // Greyed only when it can neither be used nor shows a choice.
  const uint32_t state = (enabled || checked) ? 0xFFFFFFFFu : 0xFFC8C8C8u;
  const uint32_t w = ColourProduct(state, 0xFFFFFFFFu);
  const GUIRect r = box->GetRect(offset);
  if (Vyr::Font* font = box->GetFont() ? box->GetFont() : fonts_[0]) {
    Vyr::SpriteInfoArray* icons = box->GetTextIcons();
    font->RenderTextInRect(Vyr::TextRect{r.left + 38, r.top, r.right, r.bottom - 4}, 0, 20,
                           box->GetDisplayLabel().c_str(), enabled ? 0xFFFFFFFFu : w, 1.2f,
                           icons ? icons->GetCount() : 0, icons ? icons->GetElements() : nullptr);
  }
  AtlasPainter paint(atlas_);
  const float mx = r.left + 13, my = (r.top + r.bottom) / 2;
  // Sprite 11 is the box and 12 the tick. A disabled box that is checked takes 13 as its tick, and
  // a disabled empty one is the single sprite 98. In pad mode the box under the pointer is painted
  // a second time additively to brighten it.
  if (enabled) {
    paint.AtHotSpot(11, w, mx, my);
    if (PadMode() && Vyr::IsMouseInRect(r)) {
      SetBlend(kBlendAdditive);
      paint.AtHotSpot(11, w, mx, my);
      SetBlend(kBlendNormal);
    }
    if (checked) paint.AtHotSpot(12, w, mx, my);
  } else if (checked) {
    paint.AtHotSpot(11, w, mx, my);
    paint.AtHotSpot(13, w, mx, my);
  } else {
    paint.AtHotSpot(98, w, mx, my);
  }
  return 1;
}

int OrvGUIDrawer::DrawScrollbar(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float> offset, int) {
  auto* bar = Vyr::Cast<Vyr::GUIScrollbar>(widget);
  if (!bar) return 1;
  Vyr::EnsureAlphaBlend();
  const GUIRect track = GetBarRect(bar, offset);
  const GUIRect knob = GetScrollbarThumbRect(bar, offset);
  Vyr::UnbindTexture();
  Vyr::DrawRect(track.left, track.top, track.right, track.bottom, 0, UntexturedFill());
  // A disabled scrollbar keeps its track and border but shows no thumb.
  if (bar->IsEnabled()) {
    AtlasPainter paint(atlas_);
    // The thumb is a top cap, a bottom cap and a tiled middle, so the caps keep their shape at any
    // length. The width comes from the top cap's sprite, not from the thumb rectangle. A
    // highlighted thumb is painted again additively at up to 30 percent.
    auto drawKnob = [&](uint32_t colour) {
      const float w = paint.Width(52);
      paint.Rect(52, colour, knob.left, knob.top, knob.left + w, knob.top + paint.Height(52));
      paint.Rect(97, colour, knob.left, knob.bottom - paint.Height(97), knob.left + w, knob.bottom);
      paint.TileV(96, colour, knob.left, knob.top + paint.Height(52), knob.left + w, knob.bottom - paint.Height(97));
    };
    drawKnob(0xFFFFFFFFu);
    if (bar->GetHighlight() > 0) {
      SetBlend(kBlendAdditive);
      drawKnob(WithAlphaFactor(0xFFFFFFFFu, bar->GetHighlight() * 0.3f));
      SetBlend(kBlendNormal);
    }
  }
  DrawBox(track.left - 3, track.top - 2, track.right - track.left + 1, track.bottom - track.top + 4, 1, 1.0f);
  return 1;
}

int OrvGUIDrawer::DrawSeparator(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float> offset, int) {
  auto* separator = Vyr::Cast<Vyr::GUISeparator>(widget);
  if (!separator) return 1;
  Vyr::EnsureAlphaBlend();
  const Vyr::Point3D<float> p = separator->GetPosition();
  const Vyr::Point2D<float> size = separator->GetSize();  // (length, thickness)
  const float x = offset.x + p.x, y = offset.y + p.y;
  // Size is length first, so for a vertical separator size.x runs down the screen and size.y is
  // the width within which the line is centred.
  if (separator->IsVertical()) {
    const float cx = x + size.y / 2 + 0.5f;
    Vyr::UnbindTexture();
    Vyr::DrawRect(cx - 2, y, cx + 2, y + size.x, 0, 0xFFFF0000u);
    return 1;
  }
  float lineStart = x;
  const std::string label = separator->GetDisplayLabel();
  Vyr::Font* font = separator->GetFont() ? separator->GetFont() : fonts_[0];
  if (font && !label.empty()) {
    const Vyr::TextRect rect{x, y, x + size.x, y + size.y};
    const float width = font->GetTextEndInRect(Vyr::TextRect{0, 0, size.x, size.y}, label.c_str(), 1.2f, 0, nullptr).x;
    const Color c = separator->GetFilterColor();
    // The label takes the filter colour at 80 percent brightness with its alpha unchanged: a
    // channel of 255 becomes 204.
    const uint32_t colour = (static_cast<uint32_t>(c.a()) << 24) |
                            (static_cast<uint32_t>(static_cast<int>(c.r() * 0.8f)) << 16) |
                            (static_cast<uint32_t>(static_cast<int>(c.g() * 0.8f)) << 8) |
                            static_cast<uint32_t>(static_cast<int>(c.b() * 0.8f));
    font->RenderTextInRect(rect, 0, 4, label.c_str(), colour, 1.2f, 0, nullptr);
    // The line begins 5 after the label: with x = 10 and a text width of 60 it starts at 75.
    // Without a label it covers the full length.
    lineStart = x + std::max(width, 0.0f) + 5;
  }
  AtlasPainter paint(atlas_);
  const float line = y + size.y / 2 + 0.5f, end = x + size.x;
  const uint32_t white = 0xFFFFFFFFu;
  paint.Centred(37, white, lineStart, line);
  paint.Centred(91, white, end - paint.Width(91), line);
  paint.TileH(90, white, lineStart + paint.Width(37), line - paint.Height(90) / 2, end - paint.Width(91),
              line + paint.Height(90) / 2);
  return 1;
}

int OrvGUIDrawer::DrawInnerFrame(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float> offset, int) {
  auto* inner = Vyr::Cast<Vyr::GUIInnerFrame>(widget);
  if (!inner) return 1;
  Vyr::EnsureAlphaBlend();
  GUIRect r = inner->GetRect(offset);
  DrawBox(r.left, r.top, r.right - r.left, r.bottom - r.top, 0, inner->GetColor().a() / 255.0f);
  return 1;
}

// Finds or creates the widget's entry and removes dead ones it passes on the way; those behind the
// match wait for a later call. The returned reference points into the vector, so use it before the
// next call, which may erase or reallocate.
float& OrvGUIDrawer::GlowLevel(Vyr::GUIWidget* widget) {
  for (auto it = glowLevels_.begin(); it != glowLevels_.end();) {
    if (!it->first.IsAlive()) {
      it = glowLevels_.erase(it);
      continue;
    }
    if (it->first.Get() == widget) return it->second;
    ++it;
  }
  glowLevels_.emplace_back(Vyr::WeakRef(widget), 0.0f);
  return glowLevels_.back().second;
}

// A pure lookup: unlike GlowLevel it adds no entry, and a widget that was never updated reads as
// 0.
float OrvGUIDrawer::GetGlowLevel(Vyr::GUIWidget* widget) {
  for (const auto& [ref, level] : glowLevels_)
    if (ref.Get() == widget) return level;
  return 0.0f;
}

int OrvGUIDrawer::UpdateSlider(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float>) {
  if (auto* slider = Vyr::Cast<Vyr::GUISlider>(widget)) {
    float& level = GlowLevel(slider);
    // Moves by 3 per unit of time and stops at the limits, so a full fade takes a third of a unit.
    // From 0.9 with dt 0.1 the sum is 1.2 and the level becomes 1.
    level = slider->IsGlowEnabled() ? std::min(level + 3 * dt, 1.0f) : std::max(level - 3 * dt, 0.0f);
  }
  return 1;
}

int OrvGUIDrawer::UpdateProgressbar(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float>) {
  if (auto* bar = Vyr::Cast<Vyr::GUIProgressbar>(widget)) {
    float level = bar->GetGlowValue();
    bar->SetGlowValue(bar->GetGlowEnabled() ? std::min(level + 3 * dt, 1.0f) : std::max(level - 3 * dt, 0.0f));
  }
  return 1;
}

// Works in the tooltip's own coordinates, with the content at the origin and the margin at
// negative positions; DrawTooltipFront adds the border in the same coordinates.
void OrvGUIDrawer::DrawTooltipBack(float width, float height, Color colour, float fade) {
  const float mx = static_cast<float>(GetTooltipOffsetX()), my = static_cast<float>(GetTooltipOffsetY());
  Vyr::UnbindTexture();
  Vyr::DrawRect(-mx, -my, width + 2 * mx, height + 2, 0, WithAlphaFactor(colour.argb, fade));
}

void OrvGUIDrawer::DrawTooltipFront(float width, float height, Color, float fade) {
  const float mx = static_cast<float>(GetTooltipOffsetX()), my = static_cast<float>(GetTooltipOffsetY());
  DrawBox(-mx, -my, width + 2 * mx, height + 2 * my + 2, 0, fade);
}

void OrvGUIDrawer::DrawTooltipDelimiter(const std::string& caption, int captionFontKind, float captionPosition,
                                        const GUIRect& rect, Color, float alpha, bool vertical) {
  if (vertical) {
    Vyr::Log(Vyr::LOG_WARNING, "vertical separator not implemented in proto drawer ttips");
    return;
  }
  AtlasPainter paint(atlas_);
  const uint32_t white = 0xFFFFFFFFu;
  // Without a caption the line spans the whole rectangle, and no font is needed.
  if (caption.empty()) {
    paint.Banded(rect.left, rect.top, rect.right, rect.bottom, 149, 150, 151, false, white);
    return;
  }
  // Clamping sends a kind of 5 to font 2, whereas GetFont alone would fall back to font 0.
  // GetTooltipDelimiterHeight clamps in the same way, so the height it reports belongs to the font
  // used here.
  Vyr::Font* font = GetFont(std::clamp(captionFontKind, 0, 2));
  if (!font) return;
  // The caption is a key into the string table; the translated text is what gets measured and
  // drawn.
  std::string text = Vyr::Root::Get()->GetStringTable().GetString(caption);
  Vyr::TextRect measure{0, 0, rect.right - rect.left, 10000};
  float textWidth = font->GetTextEndInRect(measure, text.c_str(), 1.2f, 0, nullptr).x;
  float height = rect.bottom - rect.top;
  float lowered = static_cast<float>(static_cast<int>(height / 2 - 2));
  // A positive position is the fraction of the width at which the caption is centred; otherwise it
  // starts at the left. With a rectangle from 0 to 200, position 0.5 and text 40 wide it starts at
  // 80, and the lines end at 75 and resume at 125.
  float textLeft = captionPosition > 0 ? rect.left + (rect.right - rect.left) * captionPosition - textWidth / 2
                                       : rect.left;
  font->RenderTextInRect(Vyr::TextRect{textLeft, rect.top, textLeft + textWidth + 1, rect.bottom}, 0, 4, text.c_str(),
                         WithAlphaFactor(GetColor(0).argb, alpha), 1.2f, 0, nullptr);
  // A caption at the left edge has no room for a line before it, so only the right-hand part is
  // drawn.
  if (captionPosition > 0)
    paint.Banded(rect.left, rect.top + lowered, textLeft - 5, rect.bottom + lowered, 149, 150, 151, false, white);
  paint.Banded(textLeft + textWidth + 5, rect.top + lowered, rect.right, rect.bottom + lowered, 149, 150, 151, false,
               white);
}

float OrvGUIDrawer::GetTooltipDelimiterHeight(Vyr::ToolTipDelimiter* delimiter) {
  // Uses 15 whenever there is no text to measure, and again below when the font is missing.
  if (!delimiter || delimiter->caption.empty()) return 15.0f;
  Vyr::Font* font = GetFont(std::clamp(delimiter->captionFontKind, 0, 2));
  return font ? static_cast<float>(font->GetFontHeight()) + 2 : 15.0f;
}

VYR_IMPLEMENT_CLASS(OrvGUIDrawer, "OrvGUIDrawer", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(OrvGUIDrawer, Vyr::IGUIDrawer))
