/*
 * Runs an on/off box. A mouse press or a tap on an enabled box flips it, blocks the input, sends
 * the activation event and then notifies the drawer, which ends that update. An update without a
 * flip moves the hover glow and goes on to the drawer and the base widget.
 */
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/font_record.h"

#include <algorithm>
#include <cstddef>

#include "engine/app/touch_input_source.h"
#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"

namespace Vyr {

void GUICheckbox::RegisterProperties(CppClass* cls) {
  using W = GUICheckbox;
  cls->AddValueProperty(new GetSetMemberProp<W, Color>(
      "Filter Color", 0, [](W& w) { return w.GetFilterColor(); }, [](W& w, const Color& v) { w.SetFilterColor(v); }));
  cls->AddValueProperty(new GetSetPointerProp<W, Font>(
      "Font", 0, Font::StaticClass(), [](W& w) { return w.GetFont(); }, [](W& w, Font* f) { w.SetFont(f); }));
  // Written straight into the field, so changing the property flips the box without an activation
  // event.
  cls->AddValueProperty(new MemberProp<bool>("Checked", 0, static_cast<uint32_t>(offsetof(GUICheckbox, checked_))));
  cls->AddValueProperty(new MemberProp<bool>("Enabled", 0, static_cast<uint32_t>(offsetof(GUICheckbox, enabled_))));
}

GUICheckbox::GUICheckbox(std::string name, Point3D<float> position, Point2D<float> size)
    : GUIWidget(name, position, name, 0, false) {
  SetSize(size);
  IGUIDrawer* drawer = IGUIDrawer::GetCurrent();
  SetFont(drawer->GetFont(drawer->GetFontKind(1)));
  filterColor_ = drawer->GetColor(1);
}

GUICheckbox::~GUICheckbox() { SetFont(nullptr); }

void GUICheckbox::SetFont(Font* font) {
  // Referencing first keeps the font alive when the same one is set again.
  if (font) font->AddRef();
  if (font_) font_->Release();
  font_ = font;
}

int GUICheckbox::UpdateWidget(VyrTime dt, Point3D<float> offset) {
  // The glow falls unless the box is enabled and under the pointer, and takes a third of a second
  // either way. With steps of 0.1 seconds it climbs 0.3, 0.6, 0.9 and is then clamped to 1.
  float rate = -3;
  if (enabled_ && IsMouseOver(offset)) {
    Root* root = Root::Instance();
    bool mousePress = root && root->GetInputState().IsKeyPressed(1);
    if (FilterMouseInput(mousePress) || IsTouchGesture(GESTURE_TAP)) {
      // Flipped before the event goes out, so that a handler calling IsChecked gets the new state.
      checked_ = !checked_;
      if (root) {
        root->GetInputState().blocked = 1;
        root->GetInputState().autoUnblock = 1;
      }
      SendWidgetEvent(&GUIEventActivated);
      int code = NOTIFY_CHECK_FLIPPED;
      IGUIDrawer::GetCurrent()->NotifyWidget(this, code, {}, 0);
      // Returned whatever the event's receivers answered; the glow stays as it was for this step.
      return 0;
    }
    rate = 3;
  }
  glow_ = std::clamp(glow_ + rate * dt, 0.0f, 1.0f);
  IGUIDrawer::GetCurrent()->UpdateCheckbox(this, dt, offset);
  return GUIWidget::UpdateWidget(dt, offset);
}

int GUICheckbox::RenderWidget(VyrTime dt, Point3D<float> offset, int param) {
  return IGUIDrawer::GetCurrent()->DrawCheckbox(this, dt, offset, param);
}

bool GUICheckbox::Serialize(ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  // Saving passes the check with its own version byte; loading refuses a record of another
  // version.
  if (!s->SerializeBytes(&version, 1) || version != kRecordVersion) return false;
  if (!SerializeFontReference(s, font_, [this](Font* font) { SetFont(font); })) return false;
  uint32_t colour = filterColor_.argb;
  if (!s->Serialize32(&colour, 1) || !s->SerializeBools(&enabled_, 1) || !s->SerializeBools(&checked_, 1))
    return false;
  filterColor_ = Color(colour);
  return true;
}

VYR_CLASS(GUICheckbox, GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(GUICheckbox)

}  // namespace Vyr
