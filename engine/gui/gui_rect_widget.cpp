#include "engine/gui/gui_rect_widget.h"

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"

namespace Vyr {

void GUIRectWidget::RegisterProperties(CppClass* cls) {
  using R = GUIRectWidget;
  cls->AddValueProperty(new GetSetMemberProp<R, Color>(
      "Color", 0, [](R& r) { return r.GetColor(); }, [](R& r, const Color& v) { r.SetColor(v); }));
}

GUIRectWidget::GUIRectWidget(std::string name) : GUIWidget(name, {}, name, 0, false) { size_ = {100, 50}; }

int GUIRectWidget::RenderWidget(VyrTime dt, Point3D<float> offset, int param) {
  // Untextured in whatever blend mode is current, so it looks the same under every drawer.
  DX8::SetTexture(nullptr);
  float x1 = offset.x + position_.x;
  float y1 = offset.y + position_.y;
  DrawRect(x1, y1, x1 + size_.x, y1 + size_.y, position_.z, colour_.argb, 0, 0, 1, 1);
  return IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
}

bool GUIRectWidget::Serialize(ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version != kRecordVersion) return false;
  uint32_t colour = colour_.argb;
  if (!s->Serialize32(&colour, 1)) return false;
  colour_.argb = colour;
  return true;
}

VYR_CLASS(GUIRectWidget, GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(GUIRectWidget)

}  // namespace Vyr
