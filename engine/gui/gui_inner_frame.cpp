/*
 * Hands the panel's per-frame hook and its drawing to the current drawer, so one must be set
 * before the first update or render. An update then runs the base widget's own, while a render
 * returns the drawer's result without calling the base. The colour is all this class adds to the
 * base record.
 */
#include "engine/gui/gui_inner_frame.h"

#include <cstddef>

#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"

namespace Vyr {

void GUIInnerFrame::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Children", GUIWidget::WIDGETS, GUIWidget::StaticClass()));
  cls->AddValueProperty(new MemberProp<Color>("Color", 0, static_cast<uint32_t>(offsetof(GUIInnerFrame, colour))));
}

GUIInnerFrame::GUIInnerFrame(std::string name) : GUIWidget(name, {}, name, 0, false) { SetSize({100, 50}); }

int GUIInnerFrame::UpdateWidget(VyrTime dt, Point3D<float> offset) {
  IGUIDrawer::GetCurrent()->UpdateInnerFrame(this, dt, offset);
  return GUIWidget::UpdateWidget(dt, offset);
}

int GUIInnerFrame::RenderWidget(VyrTime dt, Point3D<float> offset, int param) {
  return IGUIDrawer::GetCurrent()->DrawInnerFrame(this, dt, offset, param);
}

bool GUIInnerFrame::Serialize(ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version != kRecordVersion) return false;
  // One local serves both directions: saving writes the current colour, loading overwrites it
  // before it is stored back.
  uint32_t argb = colour.argb;
  if (!s->Serialize32(&argb, 1)) return false;
  colour = Color(argb);
  return true;
}

VYR_CLASS(GUIInnerFrame, GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(GUIInnerFrame)

}  // namespace Vyr
