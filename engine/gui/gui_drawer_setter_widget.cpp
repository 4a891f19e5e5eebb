/*
 * Gives a subtree its own drawer by changing the shared current drawer for a while. Updating and
 * drawing do it through CustomDrawerScope, which puts the previous drawer back on leaving;
 * ApplyCustomDrawer and RestoreDrawer do it by hand through `remembered_` and have to be paired by
 * the caller. Without a custom drawer, the scope and ApplyCustomDrawer change nothing.
 */
#include "engine/gui/gui_drawer_setter_widget.h"

#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"

namespace Vyr {

void GUIDrawerSetterWidget::RegisterProperties(CppClass* cls) {
  using W = GUIDrawerSetterWidget;
  cls->AddValueProperty(new GetSetMemberProp<W, std::string>(
      "Custom Drawer", 0, [](W& w) { return w.GetCustomDrawer(); },
      [](W& w, const std::string& v) { w.SetCustomDrawer(v); }));
  cls->AddGroupProperty(new GroupProperty("Controls", GUIWidget::WIDGETS, GUIWidget::StaticClass()));
}

namespace {

// Makes the custom drawer current for the scope when there is one.
class CustomDrawerScope {
 public:
  explicit CustomDrawerScope(IGUIDrawer* custom) {
    if (!custom) return;
    previous_ = IGUIDrawer::PeekCurrent();
    IGUIDrawer::SetCurrent(custom);
    // A flag of its own, so that the destructor does not depend on `previous_` being non-null.
    switched_ = true;
  }
  ~CustomDrawerScope() {
    if (switched_) IGUIDrawer::SetCurrent(previous_);
  }
  // A copy would put the previous drawer back a second time, at the wrong moment.
  CustomDrawerScope(const CustomDrawerScope&) = delete;
  CustomDrawerScope& operator=(const CustomDrawerScope&) = delete;

 private:
  IGUIDrawer* previous_ = nullptr;
  bool switched_ = false;
};
}  // namespace

GUIDrawerSetterWidget::GUIDrawerSetterWidget(std::string name, Point3D<float> position, uint8_t eventId,
                                             bool useTable)
    : GUIWidget(name, position, name, eventId, useTable) {}

GUIDrawerSetterWidget::~GUIDrawerSetterWidget() {
  SetCustomDrawerObject(nullptr);
  customDrawerName_.clear();
  SetRememberedDrawer(nullptr);
}

void GUIDrawerSetterWidget::SetCustomDrawerObject(IGUIDrawer* drawer) {
  if (drawer) drawer->AddRef();
  if (customDrawer_) customDrawer_->Release();
  customDrawer_ = drawer;
}

void GUIDrawerSetterWidget::SetRememberedDrawer(IGUIDrawer* drawer) {
  if (drawer) drawer->AddRef();
  if (remembered_) remembered_->Release();
  remembered_ = drawer;
}

void GUIDrawerSetterWidget::SetCustomDrawer(const std::string& name) {
  if (!name.empty()) {
    IGUIDrawer* found = IGUIDrawer::FindDrawer(name);
    SetCustomDrawerObject(found);
    if (found) customDrawerName_ = name;
    return;
  }
  if (remembered_) {
    // Made current while the reference is still held; releasing first could free the drawer about
    // to be set.
    IGUIDrawer::SetCurrent(remembered_);
    SetRememberedDrawer(nullptr);
  }
  SetCustomDrawerObject(nullptr);
  customDrawerName_.clear();
}

void GUIDrawerSetterWidget::ApplyCustomDrawer() {
  if (!customDrawer_) return;
  // Calling this twice without RestoreDrawer in between would remember the custom drawer itself
  // and lose the one before it.
  SetRememberedDrawer(IGUIDrawer::GetCurrent());
  IGUIDrawer::SetCurrent(customDrawer_);
}

void GUIDrawerSetterWidget::RestoreDrawer() {
  // The reference is kept after the switch, so SetCustomDrawer with an empty name can still return
  // to this drawer.
  if (remembered_) IGUIDrawer::SetCurrent(remembered_);
}

int GUIDrawerSetterWidget::UpdateWidget(VyrTime dt, Point3D<float> offset) {
  CustomDrawerScope scope(customDrawer_);
  return GUIWidget::UpdateWidget(dt, offset);
}

int GUIDrawerSetterWidget::RenderWidget(VyrTime dt, Point3D<float> offset, int) {
  CustomDrawerScope scope(customDrawer_);
  return IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, 0);
}

bool GUIDrawerSetterWidget::Serialize(ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version != kRecordVersion) return false;
  if (!s->SerializeString(customDrawerName_)) return false;
  // The name stays even when no drawer is found for it, so saving the widget again writes it back.
  if (s->IsLoading() && !customDrawerName_.empty()) SetCustomDrawerObject(IGUIDrawer::FindDrawer(customDrawerName_));
  return true;
}

VYR_CLASS(GUIDrawerSetterWidget, GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(GUIDrawerSetterWidget)

}  // namespace Vyr
