/*
 * Draws a subtree through a matrix built from the widget's own fields. RenderWidget stacks its
 * changes on the current device transform, lets the current drawer draw the children and then puts
 * the old transform back. The fields are read on each render, so an edit through the registered
 * properties shows at the next draw. Serialize puts its own record after the base widget's.
 */
#include "engine/gui/gui_transform_widget.h"

#include <cmath>

#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/graphics.h"
#include "engine/render/transform.h"

namespace Vyr {

VYR_CLASS(GUITransformWidget, GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(GUITransformWidget)

void GUITransformWidget::RegisterProperties(CppClass* cls) {
  using W = GUITransformWidget;
  cls->AddGroupProperty(new GroupProperty("Children", GUIWidget::WIDGETS, GUIWidget::StaticClass()));
  cls->AddValueProperty(new GetSetMemberProp<W, Point2D<float>>(
      "Translation", 0, [](W& w) { return w.translation; }, [](W& w, const Point2D<float>& v) { w.translation = v; }));
  cls->AddValueProperty(new GetSetMemberProp<W, Point2D<float>>(
      "Scale", 0, [](W& w) { return w.scale; }, [](W& w, const Point2D<float>& v) { w.scale = v; }));
  cls->AddValueProperty(new GetSetMemberProp<W, Point2D<float>>(
      "Skew", 0, [](W& w) { return w.skew; }, [](W& w, const Point2D<float>& v) { w.skew = v; }));
  cls->AddValueProperty(new GetSetMemberProp<W, float>(
      "TaperY", 0, [](W& w) { return w.taper; }, [](W& w, const float& v) { w.taper = v; }));
  cls->AddValueProperty(new GetSetMemberProp<W, bool>(
      "Taper Right", 0, [](W& w) { return w.taperRight; }, [](W& w, const bool& v) { w.taperRight = v; }));
  cls->AddValueProperty(new GetSetMemberProp<W, float>(
      "Rotation", 0, [](W& w) { return w.rotation; }, [](W& w, const float& v) { w.rotation = v; }));
}

GUITransformWidget::GUITransformWidget(std::string name) : GUIWidget(name, {100, 100, 0}, name, 0, false) {}

int GUITransformWidget::RenderWidget(VyrTime dt, Point3D<float> offset, int param) {
  const Point3D<float> position = GetPosition();
  const float px = offset.x + position.x, py = offset.y + position.y;
  const Point2D<float> size = GetSize();
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  // Children draw at absolute coordinates, because DrawChildren adds this widget's position to the
  // offset. This step and its opposite just before the drawing make the top left corner the origin
  // for the steps between them.
  DX8::Translate(px, py);
  DX8::Translate(translation.x, translation.y);
  DX8::Scale(scale.x, scale.y);
  // The pivot is measured from that corner: the default size of 100 by 100 turns about (50, 50).
  DX8::Rotate(size.x / 2, size.y / 2, rotation);
  DX8::Skew(skew.x);
  if (DX8::IsDeviceUsable()) {
    // Vertical shear: y becomes y + x tan(skew y).
    d3d9::D3DXMATRIX shear = d3d9::D3DXMATRIX::Identity();
    shear._12 = std::tan(skew.y);
    // As the left factor, the shear acts on points before the transform set so far. A skew.y of
    // 0.1 adds about 10 to y at x = 100.
    DX8::SetTransform(shear * DX8::GetTransform());
  }
  DX8::Taper(taperRight, taper, size.x, size.y);
  DX8::Translate(-px, -py);
  int result = IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
  // Otherwise siblings drawn later would inherit this transform.
  DX8::SetTransform(saved);
  return result;
}

bool GUITransformWidget::Serialize(ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version != kRecordVersion) return false;
  // The order of this list is the record's layout, so changing it needs a new version.
  if (!SerializeFloats(s, {&translation.x, &translation.y, &scale.x, &scale.y, &skew.x, &skew.y, &taper, &rotation}))
    return false;
  return s->SerializeBools(&taperRight, 1);
}

}  // namespace Vyr
