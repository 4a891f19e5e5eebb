/*
 * Keeps the registry of drawers and supplies the drawing that they share. Registered drawers form
 * a doubly linked list that holds a reference on each, and one drawer at a time is current.
 * Widgets reach it through GetCurrent and hand themselves over for drawing; DrawChildren calls
 * back into each child's RenderWidget, and so the tree is walked. The other methods draw sprites
 * and texts and relate an input field's text to what is seen on screen.
 */
#include "engine/gui/i_gui_drawer.h"

#include <vector>

#include "engine/core/saturate.h"
#include "engine/gui/gui_input_widget.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/utf8_text.h"
#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"

namespace Vyr {

using namespace DrawerShared;

namespace {
IGUIDrawer* g_head = nullptr;
// Holds no reference: the drawer must be kept alive by its registration, and Unregister clears
// this pointer.
IGUIDrawer* g_current = nullptr;
}  // namespace

VYR_CLASS(IGUIDrawer, RefObj)

IGUIDrawer::IGUIDrawer() = default;

IGUIDrawer::~IGUIDrawer() { SetDefaultFont(nullptr); }

void IGUIDrawer::SetDefaultFont(Font* font) {
  // The new font is referenced first, so setting the same font again cannot drop its last
  // reference on the way.
  if (font) font->AddRef();
  if (defaultFont_) defaultFont_->Release();
  defaultFont_ = font;
}

void IGUIDrawer::UseBigFonts(bool) { Log(LOG_WARNING, "IGUIDrawer::UseBigFonts -> not implemented by this drawer"); }

int IGUIDrawer::DrawChildren(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) {
  std::vector<Object*> children;
  widget->EnumObjects(GUIWidget::WIDGETS, children);
  Point3D<float> childOffset = offset + widget->GetPosition();
  // Drawn in reverse, so the first child comes last and lies on top. It is also the first to be
  // updated.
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
  // The widget's size serves as the scale factor for the texture's sprite, not as a size in
  // pixels.
  Point2D<float> scale = sprite->GetSize();
  texture->DrawEx(sprite->GetSpriteId(), offset.x + p.x, offset.y + p.y, sprite->GetRotation(), scale.x, scale.y,
                  offset.z + p.z, sprite->GetColor().argb);
  // Keeps the sprite's own blend mode from carrying over to whatever is drawn next.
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

std::string IGUIDrawer::GetInputboxDisplayText(GUIInputWidget* widget) {
  if (!widget) return std::string();
  const std::string& label = widget->GetLabel();
  if (!widget->MasksText()) return label;
  // One star per code point, not per byte: three characters stored in five bytes give three stars,
  // so character counts agree between the label and its mask.
  return std::string(CodePoints(label), '*');
}

// The result counts from the end of the text: 0 is behind the last character and -2 is two
// characters before the end. With 5 characters and n = 2, the edges after characters 3 and 4 are
// compared, and the nearer one gives -2 or -1. A tie goes to the left edge.
int IGUIDrawer::GetCharIndexAt(const GUIRect& textRect, Font* font, const std::string& text, float x, float) {
  if (x >= textRect.right || !font) return 0;
  int n = font->CountCharsBeyondWidth(x - textRect.left, text.c_str(), 1.0f, 0, 0, nullptr);
  size_t length = CodePoints(text);
  // Guards the unsigned subtraction when n exceeds the length.
  size_t firstCount = length >= static_cast<size_t>(n) ? length - static_cast<size_t>(n) : 0;
  float firstRight = textRect.left + MeasureWidth(font, textRect.left, Prefix(text, firstCount));
  float secondRight = textRect.left + MeasureWidth(font, textRect.left, Prefix(text, firstCount + 1));
  return x - firstRight <= secondRight - x ? -n : 1 - n;
}

// May return null; unlike GetCurrent it does not create a drawer.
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
  // Activation runs before the switch, so a drawer must not expect GetCurrent to return itself
  // inside OnActivate.
  if (drawer) drawer->OnActivate(0);
  g_current = drawer;
}

IGUIDrawer* IGUIDrawer::FirstRegistered() { return g_head; }

// Adds at the head, so FindDrawer meets the newest drawer first. The drawer must not be on the
// list already, since its links are overwritten.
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
  // The head has no previous link, so it is recognised by comparison. The links are cleared on
  // removal, which makes a second call do nothing.
  bool listed = g_head == drawer || drawer->previous_ != nullptr;
  if (!listed) return;
  if (drawer->previous_) drawer->previous_->next_ = drawer->next_;
  if (drawer->next_) drawer->next_->previous_ = drawer->previous_;
  if (g_head == drawer) g_head = drawer->next_;
  drawer->next_ = drawer->previous_ = nullptr;
  if (g_current == drawer) g_current = nullptr;
  // Comes last, because it may destroy the drawer.
  drawer->Release();
}

void IGUIDrawer::UnregisterAll() {
  while (g_head) Unregister(g_head);
}

// Returns a registered drawer of exactly this class name, or else creates one and registers it, so
// the next lookup finds the same object. It does not become current.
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

}  // namespace Vyr
