// The drawer base's parchment windows: the frame body with its border, title, children and paper;
// the opening, closing and swapping of frames, drawn once into the shared screen picture and opened
// from there like a book; and what a frame does to the scene behind it.
#include <algorithm>
#include <cmath>
#include <string>

#include "dungeon/gui/drawer_look_helpers.h"
#include "dungeon/gui/gui_drawer_base.h"
#include "dungeon/gui/widgets/gui_frame_param.h"
#include "dungeon/gui/widgets/gui_text_widget_param.h"
#include "dungeon/scene/shared_render_target.h"
#include "engine/fx/perlin_noise.h"
#include "engine/gui/gui_frame.h"
#include "engine/render/graphics.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "engine/storage/text_utils.h"
#include "engine/text/font.h"

using namespace EmwDrawerLook;

namespace {

using FramePicture = OrvSharedRenderTarget<2>;

// Colour kinds of a frame without a parameter.
constexpr int kOuterColour = 8, kInnerColour = 9, kDecorationColour = 10, kTitleColour = 11;
// Where a frame's top-left corner lies in the shared picture.
constexpr float kPictureMargin = 50;

// Set while a frame body is drawn into the shared picture: a frame animating inside it is drawn in
// place, since passes on the picture cannot nest.
bool g_drawingIntoPicture = false;

// The back easing that overshoots a little before it settles at 1.
float BackEase(float x) {
  // Rises from 0 at x = 0 to 1 at x = 1 but passes 1 on the way: at 0.5 the result is 0.25 *
  // 0.35079 + 1, about 1.088. A caller that needs a value within 0 to 1 has to clamp it.
  const float u = x - 1;
  return u * u * (2.70158f * u + 1.70158f) + 1;
}

// Channel-wise product, each channel (a * b) >> 8.
uint32_t Modulate(uint32_t a, uint32_t b) { return Vyr::Color::Modulate(Vyr::Color(a), Vyr::Color(b)).argb; }

struct ClipState {
  bool has = false;
  float r[4] = {0, 0, 0, 0};
};

// Takes a clip whose left and right are both zero as none at all, which is also the form
// RestoreClip writes when there is nothing to restore.
ClipState CurrentClip() {
  const DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  ClipState clip;
  clip.has = !(g.clipX1 == 0 && g.clipX2 == 0);
  if (clip.has) clip.r[0] = g.clipX1, clip.r[1] = g.clipY1, clip.r[2] = g.clipX2, clip.r[3] = g.clipY2;
  return clip;
}

// Flushes first, so that what is already batched is drawn under the old rectangle and not cut by
// the new one.
void SetClip(float x0, float y0, float x1, float y1) {
  DX8::FlushBatch(false);
  DX8::SetClipRect(x0, y0, x1, y1);
}

void RestoreClip(const ClipState& clip) {
  if (clip.has)
    SetClip(clip.r[0], clip.r[1], clip.r[2], clip.r[3]);
  else
    SetClip(0, 0, 0, 0);
}

float ScreenWidth() {
  Vyr::Root* root = Vyr::Root::Instance();
  return root ? static_cast<float>(root->GetSettings().DesignWidth()) : 0.0f;
}

float ScreenHeight() {
  Vyr::Root* root = Vyr::Root::Instance();
  return root ? static_cast<float>(root->GetSettings().DesignHeight()) : 0.0f;
}

// The fraction of the frame's name hash that shifts its paper and edge patterns, so that windows
// side by side do not look stamped from one sheet.
float PatternPhase(const std::string& name) {
  // The hash depends on the name alone, so a window keeps its pattern from one draw to the next. A
  // hash of 1000000 gives 1.0218, of which 0.0218 is kept.
  const uint32_t h = Vyr::MurmurHash3(name.data(), name.size());
  const double v = static_cast<double>(h) / 978645.3;
  return static_cast<float>(v - std::floor(v));
}

}  // namespace

int EmwGUIDrawerBase::DrawFrameBackground(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float>, int) {
  DrawFrameBackdrop(widget);
  return 1;
}

// Changes what was drawn before the frame, by post-processing when the frame has it active and
// otherwise by a translucent rectangle over the screen. Either way the strength follows the
// frame's progress.
void EmwGUIDrawerBase::DrawFrameBackdrop(Vyr::GUIWidget* widget) {
  auto* frame = Vyr::Cast<Vyr::GUIFrame>(widget);
  if (!frame || !frame->GetFadeBackground()) return;
  const float t = frame->GetProgress();
  if (frame->IsPostProcessActive()) {
    float k = 1;
    // An appearing frame reaches full strength halfway: progress 0.25 gives 0.5. A disappearing
    // one follows progress directly, so 0.25 stays 0.25; in other states the strength is 1.
    if (frame->GetState() == Vyr::GUIFrame::APPEARING) k = std::min(1.0f, 2 * t);
    else if (frame->GetState() == Vyr::GUIFrame::DISAPPEARING) k = t;
    DX8::GraphicsStateRecord& g = DX8::GraphicsState;
    if (frame->GetDesaturate() > 0) {
      DX8::FlushBatch(false);
      g.postProcessFlags |= DX8::PP_SATURATION;
      g.saturation = frame->GetDesaturate() * k;
    }
    if (frame->GetBlur() > 0) {
      DX8::FlushBatch(false);
      g.postProcessFlags |= DX8::PP_SEPARABLE_BLUR;
      g.blurStrength = frame->GetBlur() * k;
    }
    g.postProcessColor = Vyr::Color::Lerp(Vyr::Color(0xFFFFFFFFu), frame->GetPostProcessColor(), k).argb;
    DX8::EndPostProcess();
    return;
  }
  Vyr::UnbindTexture();
  Vyr::EnsureAlphaBlend();
  const uint32_t fade = frame->GetNoShaderFadeColor().argb;
  Vyr::DrawRect(0, 0, ScreenWidth(), ScreenHeight(), 0, TimesAlpha(fade, t));
}

// Gathers colours, geometry and clip into a FrameBody and has DrawFrameBody draw it, directly at
// rest or through the shared picture while animated. Clip, clipping mode and transform are saved
// before and put back after.
int EmwGUIDrawerBase::DrawFrame(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  auto* frame = Vyr::Cast<Vyr::GUIFrame>(widget);
  if (!frame) {
    DrawWidgetChildren(widget, dt, offset, param);
    return DrawDeferred(dt, param);
  }
  const Vyr::Point2D<float> size = frame->GetSize();
  if (size.x < 0 || size.y < 0) {
    Vyr::IGUIDrawer::DrawChildren(frame, dt, offset, param);
    DrawDeferred(dt, param);
    return 1;
  }

  FrameBody body;
  // The filter is multiplied into the four colours here, so DrawFrameBody uses them as they are.
  // Even a white filter takes a little: 255 * 255 >> 8 is 254.
  body.filter = frame->GetFilterColor().argb;
  if (EmwGUIFrameParam* p = EmwGUIFrameParam::Of(frame)) {
    body.outer = Modulate(p->outerBackground, body.filter);
    body.inner = Modulate(p->innerBackground, body.filter);
    body.decoration = Modulate(p->decorationColour, body.filter);
    body.title = Modulate(p->titleColour, body.filter);
    body.style = p->frameStyle;
    body.paperTreatment = p->paperTreatment;
    body.paperBorder = p->paperBorder;
    body.paperBorderCorners = p->paperBorderCorners;
    body.decorationCorners = p->decorationCorners;
    body.cornerDecoration = p->cornerDecoration;
    body.customTexture = p->GetBackgroundTexture();
    body.customSprite = p->GetBackgroundSprite();
    body.customFilter = p->backgroundFilter;
  } else {
    body.outer = Modulate(GetColor(kOuterColour).argb, body.filter);
    body.inner = Modulate(GetColor(kInnerColour).argb, body.filter);
    body.decoration = Modulate(GetColor(kDecorationColour).argb, body.filter);
    body.title = Modulate(GetColor(kTitleColour).argb, body.filter);
  }
  body.phase = PatternPhase(frame->GetName());
  body.font = frame->GetFont() ? frame->GetFont() : GetFont(0);
  // Held across the children and the swap target and released at the end; a return added in
  // between would have to release it too.
  if (body.font) body.font->AddRef();

  const Vyr::Point3D<float> at = frame->GetPosition();
  body.x0 = offset.x + at.x, body.y0 = offset.y + at.y;
  body.x1 = body.x0 + size.x, body.y1 = body.y0 + size.y;
  if (body.x1 < body.x0) std::swap(body.x0, body.x1);
  if (body.y1 < body.y0) std::swap(body.y0, body.y1);
  body.z = offset.z + at.z;
  const ClipState previous = CurrentClip();
  body.hadClip = previous.has;
  std::copy(previous.r, previous.r + 4, body.clip);
  const bool wasInScreenSpace = DX8::GraphicsState.clipInScreenSpace != 0;
  const d3d9::D3DXMATRIX transform = DX8::GetTransform();
  DX8::SetClipping(false);

  // The band is where children may draw. A frame at (0, 0) sized 400 by 300 gets 24, 90 to 376,
  // 274 in style 1 and 9, 83 to 390, 290 in style 0.
  if (body.style == 1) {
    body.bandX0 = body.x0 + 24, body.bandY0 = body.y0 + 90, body.bandX1 = body.x1 - 24, body.bandY1 = body.y1 - 26;
  } else if (body.style == 0) {
    body.bandX0 = body.x0 + 9, body.bandY0 = body.y0 + 83, body.bandX1 = body.x1 - 10, body.bandY1 = body.y1 - 10;
  } else {
    body.bandX0 = body.x0, body.bandY0 = body.y0, body.bandX1 = body.x1, body.bandY1 = body.y1;
  }

  const int state = frame->GetState();
  const bool animated = state == Vyr::GUIFrame::APPEARING || state == Vyr::GUIFrame::DISAPPEARING ||
                        state == Vyr::GUIFrame::SWAPPED_IN || state == Vyr::GUIFrame::SWAPPING_OUT;
  FramePicture* picture = animated && !g_drawingIntoPicture ? FramePicture::GetInstance() : nullptr;
  const float screenW = ScreenWidth(), screenH = ScreenHeight();
  if (picture && screenW >= 1 && screenH >= 1) {
    const float t = frame->GetProgress(), eased = BackEase(t);
    float slide = 0;
    // A third of the screen, cut to a whole number: 1024 gives 341. At progress 0 an incoming
    // frame stands 341 to the left and an outgoing one 341 to the right; at progress 1 both are in
    // place.
    const float q = static_cast<float>(static_cast<int>(screenW) / 3);
    if (state == Vyr::GUIFrame::SWAPPED_IN) slide = -q * (1 - eased);
    if (state == Vyr::GUIFrame::SWAPPING_OUT) slide = q * BackEase(1 - t);
    // Frames coming in are opaque from progress 0.5 on; frames going out stay opaque down to 0.25
    // and then fade, so 0.1 gives 0.4.
    float alpha = state == Vyr::GUIFrame::APPEARING || state == Vyr::GUIFrame::SWAPPED_IN
                      ? std::min(1.0f, 2 * t)
                      : (t >= 0.25f ? 1.0f : 4 * t);
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    const float width = body.x1 - body.x0, height = body.y1 - body.y0, hw = width / 2;
    const float cx = body.x0 + hw;
    // Style 4 puts the centre of scaling 600 lower. At scale 0.5 that shifts the frame down by
    // 300; at scale 1 the centre no longer matters, so the frame still settles in its place.
    const float cy = body.y0 + height / 2 + (frame->GetAppearDisappearStyle() == 4 ? 600.0f : 0.0f);

    // The body, once, into the picture with the frame's top-left corner at (50, 50).
    // The picture holds the body with its margins: a frame as large as the screen would otherwise
    // lose its right and bottom edges, and the quad drawn back would show what the target held before.
    const float pictureW = std::max(screenW, width + 150), pictureH = std::max(screenH, height + 150);
    picture->Begin(static_cast<uint32_t>(pictureW), static_cast<uint32_t>(pictureH),
                   DX8::IntRect{0, 0, static_cast<int32_t>(pictureW), static_cast<int32_t>(pictureH)});
    DX8::Clear(false, 1.0f, 0x00000000u);
    DX8::Translate(kPictureMargin - body.x0, kPictureMargin - body.y0);
    // Has to be set before the body is drawn, because its children may be animated frames that
    // come back to DrawFrame, and cleared right after, or later frames would skip their animation.
    g_drawingIntoPicture = true;
    FrameBody shaded = body;
    shaded.appearShading = true;
    DrawFrameBody(frame, dt, offset, param, shaded);
    g_drawingIntoPicture = false;
    DX8::FlushBatch(false);
    picture->End();

    DX8::RenderTarget* target = picture->renderTarget;
    if (target && target->texture && target->textureWidth > 0 && target->textureHeight > 0) {
      // The quad reaches 50 before and 100 after the frame on each axis, hence 150. The target can
      // be larger than the part used: width 400 in a texture 1024 wide gives 550 / 1024, about
      // 0.537.
      const float u1 = (width + 150) / static_cast<float>(target->textureWidth);
      const float v1 = (height + 150) / static_cast<float>(target->textureHeight);
      // The scale starts at 0.5 and the taper at 1.2, and both end at 1. The overshoot carries
      // through: eased 1.088 gives about 1.044 and 0.982.
      const float scale = 0.5f + 0.5f * eased, k = 1.2f - 0.2f * eased;
      const uint32_t white = WithAlpha(0xFFFFFFFFu, ByteOf(alpha * 255));
      const ClipState screenClip = CurrentClip();
      auto drawHalf = [&](bool right) {
        DX8::SetTransform(transform);
        // Pre-multiplied: the last step given is the first applied to a point.
        DX8::Translate(slide, 0);
        // In the order a point meets the steps, it is scaled about (cx, cy), tapered from the
        // half's left edge, which is cx on the right and x0 on the left, and then slid.
        DX8::Translate(right ? cx : body.x0, body.y0);
        DX8::Taper(right, k, hw, height);
        DX8::Translate(-(right ? cx : body.x0), -body.y0);
        DX8::Translate(cx, cy);
        DX8::Scale(scale, scale);
        DX8::Translate(-cx, -cy);
        // Both halves draw the whole picture, so the cut at cx is what separates them. The other
        // sides lie thousands of units out and keep the border and margins whole.
        if (right)
          SetClip(cx, body.y0 - 3000, body.x1 + 3000, body.y1 + 30000);
        else
          SetClip(body.x0 - 3000, body.y0 - 3000, cx, body.y1 + 30000);
        DX8::SetTexture(target->texture);
        Vyr::DrawRect(body.x0 - kPictureMargin, body.y0 - kPictureMargin, body.x1 + 100, body.y1 + 100, body.z, white,
                      0, 0, u1, v1);
        DX8::FlushBatch(false);
      };
      DX8::SetBlendMode(1);
      drawHalf(false);
      drawHalf(true);
      if (frame->GetAppearDisappearStyle() == 5 && state == Vyr::GUIFrame::APPEARING) {
        DX8::SetBlendMode(2);
        drawHalf(false);
        drawHalf(true);
        DX8::SetBlendMode(1);
      }
      DX8::SetTransform(transform);
      RestoreClip(screenClip);
    }
    SetClip(body.x0, body.y0, body.x1, body.y1);
  } else {
    DrawFrameBody(frame, dt, offset, param, body);
  }

  DX8::FlushBatch(false);
  DX8::SetClipping(wasInScreenSpace);
  RestoreClip(previous);
  DX8::SetTransform(transform);

  // The swap target is drawn after the state has been put back, so it starts from the caller's
  // clip and transform and lies over this frame. Its own drawer, if it has one, is current for
  // that call; the remembered one is then reactivated.
  if (state == Vyr::GUIFrame::SWAPPING_OUT && frame->GetSwapTarget()) {
    Vyr::IGUIDrawer* remembered = Vyr::IGUIDrawer::GetCurrent();
    Vyr::GUIFrame* other = frame->GetSwapTarget();
    if (Vyr::IGUIDrawer* own = other->GetCustomDrawerObject()) {
      own->OnActivate(0);
      Vyr::IGUIDrawer::SetCurrent(own);
    }
    Vyr::IGUIDrawer::GetCurrent()->DrawFrame(other, dt, offset, param);
    remembered->OnActivate(0);
    Vyr::IGUIDrawer::SetCurrent(remembered);
  }
  if (body.font) body.font->Release();
  return 1;
}

// Draws from back to front: background, custom picture, ornaments, title, children, paper, border,
// corners, shading, deferred drawing and spine. The clip changes between these layers, so moving
// one also changes what cuts it. DrawFrame restores the clip left behind here.
void EmwGUIDrawerBase::DrawFrameBody(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param,
                                     const FrameBody& b) {
  auto* frame = Vyr::Cast<Vyr::GUIFrame>(widget);
  if (!frame) return;
  Vyr::Texture* texture = GetGuiTexture();
  const float x0 = b.x0, y0 = b.y0, x1 = b.x1, y1 = b.y1, z = b.z;
  const bool parchment = b.style == 0 || b.style == 1;
  const bool tooltipLike = b.style == 14 || b.style == 15;
  const float t = frame->GetProgress();
  DX8::SetBlendMode(1);
  const float band[4] = {std::max(b.bandX0, x0), std::max(b.bandY0, y0), std::min(b.bandX1, x1),
                         std::min(b.bandY1, y1)};

  if (parchment) DrawScaledCornerFrame(x0 - 9, y0 - 9, x1 + 9, y1 + 9, z, 0xFFFFFFFFu);
  Vyr::UnbindTexture();
  if (parchment) Vyr::DrawRectOutline(x0, y0, x1, y1, z, 10, b.outer);
  if (tooltipLike) {
    // The tooltip painter is given a size and no position, so the transform moves to the corner;
    // the flushes keep batched drawing under the transform it was made for.
    DX8::FlushBatch(false);
    const d3d9::D3DXMATRIX saved = DX8::GetTransform();
    DX8::Translate(x0, y0);
    DrawTooltipBack(x1 - x0, y1 - y0, Vyr::Color(b.inner), 1);
    DX8::FlushBatch(false);
    DX8::SetTransform(saved);
  } else {
    Vyr::DrawRect(x0, y0, x1, y1, z, b.inner);
  }

  if (b.customTexture) {
    const float grow = parchment ? 10.0f : 0.0f;
    if (const Vyr::SpriteRecord* s = SpriteIn(b.customTexture, b.customSprite); s && s->width > 0 && s->height > 0) {
      const float cw = x1 - x0 + 2 * grow, ch = y1 - y0 + 2 * grow;
      // The larger ratio leaves no gap: a 200 by 100 sprite in a 400 by 300 box has ratios 2 and
      // 3, so it is drawn 600 by 300.
      const float sx = cw / W(*s), sy = ch / H(*s), cover = std::max(sx, sy);
      // Scaled to cover the box about its middle; the hot spot moves with the scale.
      const float mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
      b.customTexture->DrawEx(static_cast<uint32_t>(b.customSprite), mx - (W(*s) / 2 - HX(*s)) * cover,
                              my - (H(*s) / 2 - HY(*s)) * cover, 0, cover, cover, z, b.customFilter);
    }
  }

  SetClip(x0, y0, x1, y1);
  if (b.style == 1) {
    DrawOrnateFrame(x0, y0, x1, y1, z, b.decoration);
  } else if (b.style == 0) {
    DrawPaperBorder(x0, y0, x1, y1, z, b.decoration, b.decorationCorners);
  } else if (b.style == 15 && HasSprites(texture, 264)) {
    const Vyr::SpriteRecord* s = &texture->GetSprite(0);
    const float y = y0 + 76, from = x0 + 30 + W(s[263]);
    texture->Draw(263, from, y, z, b.decoration);
    // The run ends where sprite 264 is placed. With a frame 400 wide and end sprites 20 wide, it
    // starts 50 in and is 400 - 20 - 20 - 60 = 300 long.
    DrawTiledSprite(texture, 130, from, y, (x1 - x0) - W(s[263]) - W(s[264]) - 60, z, 0, 0, b.decoration,
                    b.decoration);
    texture->Draw(264, x1 - 30 - W(s[264]), y, z, b.decoration);
  }

  const std::string title = frame->GetDisplayLabel();
  Vyr::Font* titleFont = b.font;
  if (EmwGUITextWidgetParam* sizing = EmwGUITextWidgetParam::Of(frame); sizing && sizing->autoSelect)
    if (Vyr::Font* chosen = sizing->GetChosenFont()) titleFont = chosen;
  if (!title.empty() && titleFont) {
    const float L = b.style == 15 ? x0 - 20 : x0, R = b.style == 15 ? x1 + 20 : x1, T = b.style == 15 ? y0 - 12 : y0;
    Vyr::TextRect measured;
    titleFont->GetTextRect(measured, 0, 0, title.c_str(), 500, 0, nullptr);
    const float w = measured.right - measured.left;
    const Vyr::SpriteRecord* s43 = SpriteIn(texture, 43);
    const Vyr::SpriteRecord* s44 = SpriteIn(texture, 44);
    const float w43 = s43 ? W(*s43) : 0, w44 = s44 ? W(*s44) : 0;
    // The room left on either side of the title and its ornaments. With 500 between L and R, a
    // title of 150 and ornaments of 30, it is (380 - 150 - 60 - 10) / 2 = 80. Below zero the title
    // is drawn without ornaments.
    const float m = ((R - L - 120) - w - w43 - w44 - 10) * 0.5f;
    titleFont->RenderTextInRect(Vyr::TextRect{L + 60, T + 20, R - 60, T + 84}, z, Vyr::TEXT_CENTER | Vyr::TEXT_VCENTER,
                             title.c_str(), b.title, 1.2f, 0, nullptr);
    if (m >= 0 && s43 && s44) {
      texture->Draw(43, L + 60 + m + w43 / 2 - 12, T + 52, z, b.title);
      texture->Draw(44, R - 60 - m - w44 / 2 + 12, T + 52, z, b.title);
    }
  }

  // Children never draw over the title or the border. They are the frame's own widgets, drawn as the
  // toolkit draws a frame's children; a frame keeps further groups (controls above its paper) to
  // draw itself.
  SetClip(band[0], band[1], band[2], band[3]);
  Vyr::IGUIDrawer::DrawChildren(frame, dt, offset, param);
  // From here a caller's clip is cut down to the frame; without one clipping is off, so the paper
  // and the border can reach past the body.
  if (b.hadClip)
    SetClip(std::max(b.clip[0], x0), std::max(b.clip[1], y0), std::min(b.clip[2], x1), std::min(b.clip[3], y1));
  else
    SetClip(0, 0, 0, 0);

  if (b.paperTreatment && !tooltipLike) {
    if (Vyr::Texture* paper = GetPaperTexture()) {
      const float grow = parchment ? 10.0f : 0.0f;
      // The noise takes the frame's phase as input, so the paper's shift is fixed per name: phase
      // 0.25 on a sheet 256 wide gives 64.
      const float n = Vyr::PerlinNoise3D(0.13f, 0.7f, b.phase);
      DX8::SetBlendMode(4);
      DrawTexturePattern(x0 - grow, y0 - grow, x1 + grow, y1 + grow, z, paper, 0xFFFFFFFFu,
                         static_cast<float>(paper->GetWidth()) * b.phase,
                         static_cast<float>(paper->GetHeight()) * (1 + n));
      DX8::FlushBatch(false);
      DX8::SetBlendMode(1);
    }
  }

  if (b.paperBorder) {
    if (tooltipLike) {
      DX8::FlushBatch(false);
      const d3d9::D3DXMATRIX saved = DX8::GetTransform();
      DX8::Translate(x0, y0);
      DrawTooltipFront(x1 - x0, y1 - y0, Vyr::Color(b.inner), t);
      DX8::FlushBatch(false);
      DX8::SetTransform(saved);
    } else if (b.style == 12) {
      DrawButtonFrame(x0, y0, x1 - x0, y1 - y0, z, b.filter, b.paperBorderCorners);
    } else {
      DrawDecorationFrame(x0 - 12, y0 - 11, x1 + 12, y1 + 11, z, b.phase, b.filter, b.paperBorderCorners);
    }
  }

  if (b.cornerDecoration && texture) {
    const float out = b.style == 12 ? 0.0f : 10.0f;
    texture->Draw(5, x0 - out, y0 - out, z, 0xFFFFFFFFu);
    texture->Draw(6, x1 + out, y0 - out, z, 0xFFFFFFFFu);
    texture->Draw(7, x1 + out, y1 + out, z, 0xFFFFFFFFu);
    texture->Draw(8, x0 - out, y1 + out, z, 0xFFFFFFFFu);
  }

  float shade = 0;
  if (b.appearShading) {
    // The easing passes 1 before progress ends, so the difference is clamped. At progress 0.25 it
    // is about 0.183, which gives alpha 46 at the middle and 23 at the right edge; from about 0.37
    // on the shading is gone.
    shade = std::clamp(1 - BackEase(t), 0.0f, 1.0f);
    Vyr::UnbindTexture();
    const uint32_t left = WithAlpha(0, ByteOf(shade * 255)), right = WithAlpha(0, ByteOf(shade * 128));
    Vyr::DrawRectGradient((x0 + x1 + 5) / 2, y0 - 5, x1 + 5, y1 + 5, 0, left, right, right, left);
  }

  SetClip(x0, y0, x1, y1);
  DrawDeferred(dt, param);

  const Vyr::Point3D<float> own = frame->GetPosition();
  const Vyr::Point2D<float> size = frame->GetSize();
  const uint32_t spine = WithAlpha(0xFFFFFFFFu, ByteOf(shade * 128));
  // Shade stays 0 for a body drawn outside the picture, so the spine belongs to the opening and
  // closing animation.
  if ((spine >> 24) > 0)
    DrawTiledSpriteVertical(texture, 775, own.x + size.x / 2, own.y, 2 * size.y, 0, 0, 0, spine, spine);
}
