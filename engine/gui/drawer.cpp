#include "engine/gui/drawer.h"

#include <vector>

#include "engine/core/saturate.h"
#include "engine/gui/gui_input_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/proto_drawer.h"
#include "engine/gui/utf8_text.h"
#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_info.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"

namespace Vyr {

std::optional<int32_t> GUILargeTextVariant;

namespace {
IGUIDrawer* g_head = nullptr;
IGUIDrawer* g_current = nullptr;

TextRect ToTextRect(const GUIRect& r) { return TextRect{r.left, r.top, r.right, r.bottom}; }

using Utf8Text::Prefix;
size_t CodePoints(const std::string& text) { return Utf8Text::Length(text); }

float MeasureWidth(Font* font, float x, const std::string& text) {
  TextRect r{x, 0, x, 0};
  font->GetTextRect(r, x, 0, text.c_str(), 0, 0, nullptr);
  return r.right - r.left;
}
}  // namespace

void EnsureAlphaBlend() { DX8::SetBlendMode(1); }

void UnbindTexture() { DX8::SetTexture(nullptr); }

IGUIDrawer::IGUIDrawer() = default;

IGUIDrawer::~IGUIDrawer() { SetDefaultFont(nullptr); }

void IGUIDrawer::SetDefaultFont(Font* font) {
  if (font) font->AddRef();
  if (defaultFont_) defaultFont_->Release();
  defaultFont_ = font;
}

void IGUIDrawer::UseBigFonts(bool) { Log(LOG_WARNING, "IGUIDrawer::UseBigFonts -> not implemented by this drawer"); }

int IGUIDrawer::DrawChildren(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) {
  std::vector<Object*> children;
  widget->EnumObjects(GUIWidget::WIDGETS, children);
  Point3D<float> childOffset = offset + widget->GetPosition();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (GUIWidget* child = Cast<GUIWidget>(*it)) child->RenderWidget(dt, childOffset, param);
  return 1;
}

int IGUIDrawer::DrawSpriteWidget(GUIWidget* widget, VyrTime, Point3D<float> offset, int) {
  auto* sprite = Cast<GUISpriteWidget>(widget);
  Texture* texture = sprite ? sprite->GetTexture() : nullptr;
  if (!texture || !texture->GetDeviceTexture()) return 1;
  DX8::SetBlendMode(sprite->GetBlendMode());
  Point3D<float> p = sprite->GetPosition();
  Point2D<float> scale = sprite->GetSize();
  texture->DrawEx(sprite->GetSpriteId(), offset.x + p.x, offset.y + p.y, sprite->GetRotation(), scale.x, scale.y,
                  offset.z + p.z, sprite->GetColor().argb);
  EnsureAlphaBlend();
  return 1;
}

int IGUIDrawer::DrawText(GUIWidget* widget, VyrTime, Point3D<float> offset, int) {
  auto* textWidget = Cast<GUITextWidget>(widget);
  if (!textWidget) return 1;
  GUIRect rect = textWidget->GetRect(offset);
  Font* font = textWidget->GetFont() ? textWidget->GetFont() : defaultFont_;
  if (!font) return 1;
  RenderWidgetText(textWidget->GetDisplayLabel(), font, textWidget->GetTextOptions(), rect);
  return 1;
}

GUIRect IGUIDrawer::DrawInputboxText(const GUIRect& rect, Font* font, const std::string& text, int cursorOffset,
                                     bool enabled, bool focused, float appear) {
  return DrawFieldText(rect, font, text, cursorOffset, enabled, focused, appear, {4, true});
}

GUIRect DrawFieldText(const GUIRect& rect, Font* font, const std::string& text, int cursorOffset, bool enabled,
                      bool focused, float appear, const GUIFieldTextStyle& style) {
  const float areaLeft = rect.left + 5;
  float width = font ? MeasureWidth(font, areaLeft, text) : 0;
  GUIRect textRect{areaLeft, rect.top, areaLeft + width, rect.bottom};
  GUIRect caret = textRect;
  if (cursorOffset != 0 && font) {
    long long keep = static_cast<long long>(CodePoints(text)) + cursorOffset;
    caret.right = areaLeft + MeasureWidth(font, areaLeft, Prefix(text, keep > 0 ? static_cast<size_t>(keep) : 0));
  }
  const float areaRight = rect.right - 4 > areaLeft ? rect.right - 5 : rect.right;
  const float overflow = width - (areaRight - areaLeft);
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  float saved[4] = {g.clipX1, g.clipY1, g.clipX2, g.clipY2};
  // Without the switch only a rectangle set through the screen-space clip is put back, else none.
  if (!style.switchesClipping && (g.clipPlanesKept || (g.clipX1 == 0 && g.clipX2 == 0)))
    saved[0] = saved[1] = saved[2] = saved[3] = 0;
  const bool savedEnabled = g.clipInScreenSpace != 0;
  if (overflow > 0) {
    DX8::FlushBatch(false);
    if (style.switchesClipping) DX8::SetClipping(true);
    DX8::SetClipRect(areaLeft, rect.top, areaRight, rect.bottom);
    textRect.left -= overflow;
    textRect.right -= overflow;
    caret.left -= overflow;
    caret.right -= overflow;
    if (caret.right < areaLeft) {
      float back = areaLeft - caret.right;
      textRect.left += back;
      textRect.right += back;
      caret.left += back;
      caret.right += back;
    }
  }
  if (font)
    font->RenderTextInRect(ToTextRect(textRect), 0, 4, text.c_str(), enabled ? 0xFFFFFFFFu : 0xFF808080u, 1.2f, 0,
                           nullptr);
  if (overflow > 0) {
    DX8::FlushBatch(false);
    DX8::SetClipRect(saved[0], saved[1], saved[2], saved[3]);
    if (style.switchesClipping) DX8::SetClipping(savedEnabled);
  }
  if (focused && appear > 0.7f && enabled) {
    UnbindTexture();
    DrawLine(caret.right + 1, rect.top + style.caretInset, caret.right + 1, rect.bottom - style.caretInset, 1, 1, 0,
             0xFFFFFFFFu);
  }
  return textRect;
}

std::string IGUIDrawer::GetInputboxDisplayText(GUIInputWidget* widget) {
  if (!widget) return std::string();
  const std::string& label = widget->GetLabel();
  if (!widget->MasksText()) return label;
  return std::string(CodePoints(label), '*');
}

int IGUIDrawer::GetCharIndexAt(const GUIRect& textRect, Font* font, const std::string& text, float x, float) {
  if (x >= textRect.right || !font) return 0;
  int n = font->CountCharsBeyondWidth(x - textRect.left, text.c_str(), 1.0f, 0, 0, nullptr);
  size_t length = CodePoints(text);
  size_t firstCount = length >= static_cast<size_t>(n) ? length - static_cast<size_t>(n) : 0;
  float firstRight = textRect.left + MeasureWidth(font, textRect.left, Prefix(text, firstCount));
  float secondRight = textRect.left + MeasureWidth(font, textRect.left, Prefix(text, firstCount + 1));
  return x - firstRight <= secondRight - x ? -n : 1 - n;
}

void RenderWidgetText(const std::string& text, Font* font, const GUITextOptions& o, const GUIRect& rect) {
  if (!font || (o.colour >> 24) == 0) return;
  EnsureAlphaBlend();
  auto draw = [&](const GUIRect& r, uint32_t colour) {
    TextRect t = ToTextRect(r);
    const char* s = text.c_str();
    if (o.progress < 1.0f) {
      if (o.fontScale == 1.0f)
        font->RenderTextInRectReveal(t, 0, o.flags, s, o.progress, o.progressChars, colour, o.lineSpacing, o.iconCount,
                                     o.icons);
      else
        font->RenderTextInRectScaledReveal(t, 0, o.flags, s, o.progress, o.progressChars, o.fontScale, colour,
                                           o.lineSpacing, o.iconCount, o.icons);
    } else if (o.fontScale == 1.0f) {
      font->RenderTextInRect(t, 0, o.flags, s, colour, o.lineSpacing, o.iconCount, o.icons);
    } else {
      font->RenderTextInRectScaled(t, 0, o.flags, s, o.fontScale, colour, o.lineSpacing, o.iconCount, o.icons);
    }
  };
  if (o.shadowAlpha > 0) {
    bool escapes = font->GetColorEscapesEnabled();
    font->SetColorEscapesEnabled(false);
    // The shadow's alpha comes from frame files: a product out of an int's range must not convert.
    uint32_t alpha = static_cast<uint32_t>(Saturate<int>(double(o.alpha) * o.shadowAlpha)) & 0xFFu;
    GUIRect shadow{rect.left + o.shadowX, rect.top + o.shadowY, rect.right + o.shadowX, rect.bottom + o.shadowY};
    draw(shadow, alpha << 24);
    font->SetColorEscapesEnabled(escapes);
  }
  draw(rect, o.colour);
}

IGUIDrawer* IGUIDrawer::PeekCurrent() { return g_current; }

IGUIDrawer* IGUIDrawer::GetCurrent() {
  if (!g_current) {
    Log(LOG_WARNING, "GUIDrawer was requested when none was set as current. ProtoDrawer was created and set as "
                           "default.");
    auto* drawer = new GUIProtoDrawer(0.5f);
    Register(drawer);
    SetCurrent(drawer);
  }
  return g_current;
}

void IGUIDrawer::SetCurrent(IGUIDrawer* drawer) {
  if (drawer) drawer->OnActivate(0);
  g_current = drawer;
}

IGUIDrawer* IGUIDrawer::FirstRegistered() { return g_head; }

void IGUIDrawer::Register(IGUIDrawer* drawer) {
  if (!drawer) return;
  drawer->previous_ = nullptr;
  drawer->next_ = g_head;
  if (g_head) g_head->previous_ = drawer;
  g_head = drawer;
  drawer->AddRef();
}

void IGUIDrawer::Unregister(IGUIDrawer* drawer) {
  if (!drawer) return;
  bool listed = g_head == drawer || drawer->previous_ != nullptr;
  if (!listed) return;
  if (drawer->previous_) drawer->previous_->next_ = drawer->next_;
  if (drawer->next_) drawer->next_->previous_ = drawer->previous_;
  if (g_head == drawer) g_head = drawer->next_;
  drawer->next_ = drawer->previous_ = nullptr;
  if (g_current == drawer) g_current = nullptr;
  drawer->Release();
}

void IGUIDrawer::UnregisterAll() {
  while (g_head) Unregister(g_head);
}

IGUIDrawer* IGUIDrawer::FindDrawer(const std::string& className) {
  for (IGUIDrawer* d = g_head; d; d = d->next_)
    if (d->GetClass()->GetName() == className) return d;
  Class* cls = Class::FindClass(className);
  if (!cls) return nullptr;
  // The name comes from frame files: only a drawer class may be made, never any other.
  if (!cls->IsKindOf(IGUIDrawer::StaticClass())) {
    Log(LOG_WARNING, "IGUIDrawer::FindDrawer -> %s is not a drawer class", className.c_str());
    return nullptr;
  }
  RefObj* instance = cls->CreateRefInstance();
  if (!instance) return nullptr;
  auto* drawer = static_cast<IGUIDrawer*>(instance->CastTo(IGUIDrawer::StaticClass()));
  if (!drawer) {
    instance->Release();
    return nullptr;
  }
  Register(drawer);
  return drawer;
}

VYR_CLASS(IGUIDrawer, RefObj)

}  // namespace Vyr
