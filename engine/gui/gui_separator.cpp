/*
 * Keeps a separator's colour, orientation and font, and leaves its look to the current drawer,
 * which is handed the widget on each update and render. The constructor takes its first colour and
 * font from that drawer, so one must be current before a separator is built. The constructor, the
 * font property, loading and the destructor all change the font through SetFont, which keeps the
 * reference count balanced.
 */
#include "engine/gui/gui_separator.h"

#include <utility>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"

namespace Vyr {

VYR_CLASS(GUISeparator, GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(GUISeparator)

void GUISeparator::RegisterProperties(CppClass* cls) {
  using S = GUISeparator;
  cls->AddGroupProperty(new GroupProperty("Children", GUIWidget::WIDGETS, GUIWidget::StaticClass()));
  cls->AddValueProperty(new GetSetMemberProp<S, Color>(
      "Filter Color", 0, [](S& s) { return s.GetFilterColor(); }, [](S& s, const Color& v) { s.SetFilterColor(v); }));
  cls->AddValueProperty(new GetSetMemberProp<S, bool>(
      "Vertical", 0, [](S& s) { return s.IsVertical(); }, [](S& s, const bool& v) { s.SetVertical(v); }));
  cls->AddValueProperty(new GetSetPointerProp<S, Font>(
      "Font", 0, Font::StaticClass(), [](S& s) { return s.GetFont(); }, [](S& s, Font* f) { s.SetFont(f); }));
}

GUISeparator::GUISeparator(std::string name, Point3D<float> position, Point2D<float> size)
    : GUIWidget(std::move(name), position, {}, 0, false) {
  IGUIDrawer* drawer = IGUIDrawer::GetCurrent();
  filterColor_ = drawer->GetColor(1);
  SetFont(drawer->GetFont(drawer->GetFontKind(1)));
  size_ = size;
  vertical_ = true;
}

GUISeparator::~GUISeparator() { SetFont(nullptr); }

// The new font is referenced before the old one is released, so setting the font already held
// cannot drop its count to zero in between. Null is accepted and just lets go of the old font.
void GUISeparator::SetFont(Font* font) {
  if (font) font->AddRef();
  if (font_) font_->Release();
  font_ = font;
}

int GUISeparator::UpdateWidget(VyrTime dt, Point3D<float> offset) {
  IGUIDrawer::GetCurrent()->UpdateSeparator(this, dt, offset);
  return GUIWidget::UpdateWidget(dt, offset);
}

int GUISeparator::RenderWidget(VyrTime dt, Point3D<float> offset, int param) {
  return IGUIDrawer::GetCurrent()->DrawSeparator(this, dt, offset, param);
}

bool GUISeparator::Serialize(ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version > kRecordVersion) return false;
  if (!s->SerializeBools(&vertical_, 1)) return false;
  uint32_t colour = filterColor_.argb;
  if (!s->Serialize32(&colour, 1)) return false;
  filterColor_.argb = colour;
  // A version 1 record ends after the colour, so the separator keeps the font it already has.
  if (version < 2) return true;
  bool hasFont = font_ != nullptr;
  if (!s->SerializeBools(&hasFont, 1)) return false;
  if (!hasFont) return true;
  std::string fontName = font_ ? font_->GetName() : std::string();
  if (!s->SerializeString(fontName)) return false;
  // The font is recorded by name, so loading has to look it up again; saving leaves the held font
  // alone.
  if (s->IsLoading()) {
    SetFont(FontManager::Get()->GetFont(fontName, false));
  }
  return true;
}

}  // namespace Vyr
