#include "engine/gui/gui_proto_drawer.h"

#include <algorithm>
#include <cstdint>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/proto_shapes.h"
#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"

namespace Vyr {

using namespace ProtoShapes;

namespace {
GUIRect WidgetRect(GUIWidget* w, Point3D<float> offset) {
  Point3D<float> p = w->GetPosition();
  Point2D<float> s = w->GetSize();
  return {offset.x + p.x, offset.y + p.y, offset.x + p.x + s.x, offset.y + p.y + s.y};
}

void Text(Font* font, const GUIRect& r, float z, uint32_t flags, const std::string& text, uint32_t colour,
          uint32_t iconCount = 0, const SpriteInfo* icons = nullptr) {
  if (!font) return;
  font->RenderTextInRect(TextRect{r.left, r.top, r.right, r.bottom}, z, flags, text.c_str(), colour, 1.2f, iconCount,
                         icons);
}
}  // namespace

VYR_IMPLEMENT_CLASS(GUIProtoDrawer, "GUIProtoDrawer", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(GUIProtoDrawer, IGUIDrawer))

GUIProtoDrawer::GUIProtoDrawer(float tooltipDelay) : tooltipDelay_(tooltipDelay) {}

GUIProtoDrawer::~GUIProtoDrawer() = default;

Font* GUIProtoDrawer::GetFont(int) { return FontManager::Get()->GetFont(kFontName, false); }

IGUIDrawer& GUIProtoDrawer::Tables() {
  IGUIDrawer* current = PeekCurrent();
  return current ? *current : *this;
}

Color GUIProtoDrawer::GetColor(int kind) {
  switch (kind) {
    case 2: return Color(0xFFB9B9B9u);
    case 3: return Color(0x80000000u);
    default: return Color(0xFFFFFFFFu);
  }
}

float GUIProtoDrawer::GetScale(int kind) {
  switch (kind) {
    case 0:
    case 2: return 1.5f;
    case 1: return 2.2f;
    case 3:
    case 4: return 1.0f;
    default: return 0.0f;
  }
}

int GUIProtoDrawer::DrawButton(GUIWidget* widget, VyrTime, Point3D<float> offset, int) {
  auto* button = Cast<GUIButton>(widget);
  if (!button) return 1;
  Font* font = button->GetFont() ? button->GetFont() : Tables().GetFont(0);
  const float a = button->GetAnimTimer();
  if (a < 0) return 1;
  EnsureAlphaBlend();
  UnbindTexture();
  const Color c = button->GetFilterColor();
  GUIRect face = Inset(WidgetRect(button, offset), button->ShowsPressed() ? 1.0f : 0.0f);
  Color faceColour;
  if (!button->IsEnabled())
    faceColour = ScaleColor(c, 0.35f, 0.35f, 0.35f, a);
  else if (IsMouseInRect(face))
    faceColour = ScaleColor(c, 0.7f, 0.7f, 0.7f, a);
  else
    faceColour = ScaleColor(c, 0.55f, 0.55f, 0.55f, a);
  if (button->IsToggle() && button->down) {
    Outline(Inset(face, 2), 4, faceColour);
    Fill(face, ScaleColor(c, 0.3f, 0.3f, 0.3f, a));
  } else {
    Outline(Inset(face, 2), 4, ScaleColor(c, 0.2f, 0.2f, 0.2f, a));
    Fill(face, faceColour);
  }
  uint32_t alpha = static_cast<uint32_t>(static_cast<int64_t>(a * 255.0f)) & 0xFFu;
  uint32_t labelColour = (alpha << 24) | (button->IsEnabled() ? 0xFFFFFFu : 0x808080u);
  SpriteInfoArray* icons = button->GetTextIcons();
  Text(font, {face.left, face.top - 2, face.right, face.bottom}, 0, 6, button->GetDisplayLabel(), labelColour,
       icons ? icons->GetCount() : 0, icons ? icons->GetElements() : nullptr);
  AfterDraw(button, offset, 0);
  return 1;
}

int GUIProtoDrawer::DrawCheckbox(GUIWidget* widget, VyrTime, Point3D<float> offset, int) {
  auto* box = Cast<GUICheckbox>(widget);
  if (!box) return 1;
  Font* font = box->GetFont() ? box->GetFont() : Tables().GetFont(0);
  EnsureAlphaBlend();
  const GUIRect r = WidgetRect(box, offset);
  const float h = r.bottom - r.top;
  const bool hot = CursorInside(r);
  const Color c = box->GetFilterColor();
  Text(font, {r.left + 28, r.top, r.right, r.bottom}, 0, 0x14, box->GetDisplayLabel(),
       box->IsEnabled() ? 0xFFFFFFFFu : 0xFF808080u);
  UnbindTexture();
  float f = box->IsEnabled() ? (hot ? 0.7f : 0.55f) : 0.35f;
  Color boxColour = ScaleColor(c, f, f, f, 1);
  const float bx1 = r.left + 3, by1 = r.top + (h - 15) * 0.5f;
  const GUIRect square{bx1, by1, bx1 + 15, by1 + 15};
  Fill(square, Color(0x80000000u));
  Outline(Inset(square, 1), 2, ScaleColor(c, 0.2f, 0.2f, 0.2f, 1));
  Outline(Inset(square, -2), 2, boxColour);
  if (box->IsChecked()) {
    const float L = square.left - 3, T = square.top - 3, Rt = square.right + 3, Bt = square.bottom + 3;
    const float W = Rt - L, H = Bt - T;
    const uint32_t white = 0xFFFFFFFFu;
    Triangle(L, T + 0.375f * H, L + 0.375f * W, T + 0.625f * H, L + 0.375f * W, Bt, white);
    Triangle(L + 0.375f * W, T + 0.625f * H, Rt, T, L + 0.375f * W, Bt, white);
  }
  AfterDraw(box, offset, 0);
  return 1;
}

int GUIProtoDrawer::DrawInnerFrame(GUIWidget* widget, VyrTime, Point3D<float> offset, int) {
  auto* frame = Cast<GUIInnerFrame>(widget);
  if (!frame) return 1;
  EnsureAlphaBlend();
  GUIRect r = WidgetRect(frame, offset);
  float z = offset.z + frame->GetPosition().z;
  if (r.right > r.left) {
    UnbindTexture();
    Outline(r, 2, frame->GetColor(), z);
  }
  AfterDraw(frame, offset, 0);
  return 1;
}

int GUIProtoDrawer::DrawFrame(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) {
  return DrawFrameLook(widget, FrameLookOf(widget, param), dt, offset);
}

GUIFrameLook GUIProtoDrawer::FrameLookOf(GUIWidget* widget, int param) {
  GUIFrameLook look;
  look.title = widget->GetDisplayLabel();
  if (auto* frame = Cast<GUIFrame>(widget)) {
    look.font = frame->GetFont();
    look.filter = frame->GetFilterColor();
    look.progress = frame->GetProgress();
    look.disappearing = frame->GetState() == GUIFrame::DISAPPEARING;
    look.renderContents = [frame, param](VyrTime t, Point3D<float> o, const GUIRect&) {
      return frame->RenderContents(t, o, param);
    };
  } else {
    look.filter = Tables().GetColor(1);
  }
  return look;
}

int GUIProtoDrawer::DrawFrameBackground(GUIWidget* widget, VyrTime, Point3D<float>, int) {
  GUIFrameBackgroundLook look;
  if (auto* frame = Cast<GUIFrame>(widget)) {
    look.fadeBackground = frame->GetFadeBackground();
    look.capturing = frame->IsPostProcessActive() && !frame->IsPostProcessSuspended();
    look.blur = frame->GetBlur();
    look.desaturate = frame->GetDesaturate();
    look.postProcessColor = frame->GetPostProcessColor();
    look.noShaderFadeColor = frame->GetNoShaderFadeColor();
    look.progress = frame->GetProgress();
  }
  return DrawFrameBackgroundLook(widget, look);
}

int GUIProtoDrawer::DrawFrameLook(GUIWidget* frame, const GUIFrameLook& look, VyrTime dt, Point3D<float> offset) {
  Font* font = look.font ? look.font : Tables().GetFont(0);
  StrongRef<Font> hold(font);
  EnsureAlphaBlend();
  UnbindTexture();
  const float t = look.progress + 1;
  const float e = t < 1 ? 0.5f * t * t : -0.5f * ((t - 1) * (t - 3) - 1);
  const float s = 2 * (e - 0.5f);
  const Point3D<float> p = frame->GetPosition();
  const Point2D<float> size = frame->GetSize();
  float x1 = offset.x + p.x, y1 = offset.y + p.y;
  const float z = offset.z + p.z;
  if (look.disappearing) y1 += (1 - s) * size.y;
  const float x2 = x1 + size.x, y2 = y1 + s * size.y;

  Vyr::ClipRectScope narrowed;
  const ClipRect shown =
      narrowed.Narrow(GUIRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});

  const Color c = look.filter;
  const Color body((static_cast<uint32_t>(c.a()) << 24) | ((c.r() / 8u + 32u) << 16) | ((c.g() / 8u + 32u) << 8) |
                   (c.b() / 8u + 32u));
  Fill({x1, y1, x2, y2}, body, z);

  if (Root* root = Root::Instance()) {
    InputState& input = root->GetInputState();
    input.blocked = 0;
    input.autoUnblock = 1;
  }
  if (look.renderContents)
    look.renderContents(dt, offset, GUIRect{shown.x1, shown.y1, shown.x2, shown.y2});
  else
    DrawChildren(frame, dt, offset, 0);
  if (Root* root = Root::Instance()) {
    InputState& input = root->GetInputState();
    input.blocked = 1;
    input.autoUnblock = 1;
  }

  UnbindTexture();
  DX8::FlushBatch(false);
  DX8::SetClipRect(0, 0, 0, 0);
  EnsureAlphaBlend();
  Outline({x1, y1, x2, y2}, 5, ScaleColor(c, 0.55f, 0.55f, 0.55f, 1));
  Outline({x1 - 5, y1 - 40, x2 + 5, y2 + 5}, 3, ScaleColor(c, 0.2f, 0.2f, 0.2f, 1));
  const GUIRect bar{x1 - 5, y1 - 40, x2 + 5, y1 - 5};
  Fill(bar, ScaleColor(c, 0.55f, 0.55f, 0.55f, 1));
  if (font)
    Text(font, {std::min(bar.left, bar.right), std::min(bar.top, bar.bottom), std::max(bar.left, bar.right),
                std::max(bar.top, bar.bottom)},
         z, 6, look.title, c.argb);

  narrowed.Restore();
  return 1;
}

int GUIProtoDrawer::DrawFrameBackgroundLook(GUIWidget*, const GUIFrameBackgroundLook& look) {
  if (!look.fadeBackground) return 1;
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  if (look.capturing) {
    if (look.desaturate > 0) {
      DX8::FlushBatch(false);
      g.postProcessFlags |= DX8::PP_SATURATION;
      g.saturation = look.desaturate * look.progress;
    }
    if (look.blur > 0) {
      DX8::FlushBatch(false);
      g.postProcessFlags |= DX8::PP_SEPARABLE_BLUR;
      g.blurStrength = look.blur * look.progress;
    }
    g.postProcessColor = look.postProcessColor.argb;
    DX8::EndPostProcess();
    return 1;
  }
  UnbindTexture();
  EnsureAlphaBlend();
  float w = 0, h = 0;
  if (Root* root = Root::Instance()) {
    w = static_cast<float>(root->GetSettings().DesignWidth());
    h = static_cast<float>(root->GetSettings().DesignHeight());
  }
  Color fade = look.noShaderFadeColor;
  Fill({0, 0, w, h}, ScaleColor(fade, 1, 1, 1, look.progress));
  return 1;
}

}  // namespace Vyr
