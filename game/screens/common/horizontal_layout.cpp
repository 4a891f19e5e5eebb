/*
 * Keeps a row of child widgets laid out by recomputing every position and size whenever the row
 * changes. Inserting or removing a child and resizing the row first go through the base widget, so
 * that Arrange sees the new child list and size. The "Refresh" property runs the same pass on
 * demand, for changes that do not come through those calls, such as a child altering its own
 * width.
 */
#include "game/screens/common/horizontal_layout.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/property.h"
#include "game/screens/common/scalable_widget.h"

using namespace DskHorizontalLayoutShared;

namespace DskHorizontalLayoutShared {

void RegisterChildren(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Children", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

// Returns a copy of the member list, so a caller's loop does not run over the group's live list.
std::vector<Vyr::GUIWidget*> Children(Vyr::GUIWidget& owner) {
  return {owner.Widgets().Members().begin(), owner.Widgets().Members().end()};
}

}  // namespace DskHorizontalLayoutShared

void DskHorizontalLayout::RegisterProperties(Vyr::CppClass* cls) {
  RegisterChildren(cls);
  cls->AddFunctionProperty(new Vyr::FunctionProperty<DskHorizontalLayout>(
      "Refresh", [](DskHorizontalLayout& layout) { layout.Arrange(); }));
}

VYR_CLASS(DskHorizontalLayout, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(DskHorizontalLayout)

DskHorizontalLayout::DskHorizontalLayout(std::string name) : Vyr::GUIWidget(std::move(name), {0, 0, 0}) {}

Vyr::VyrGroup DskHorizontalLayout::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                                Vyr::Object* parameter) {
  const Vyr::VyrGroup result = Vyr::GUIWidget::InsertObject(object, group, flags, parameter);
  Arrange();
  return result;
}

int DskHorizontalLayout::RemoveObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags) {
  const int result = Vyr::GUIWidget::RemoveObject(object, group, flags);
  Arrange();
  return result;
}

void DskHorizontalLayout::SetSize(Vyr::Point2D<float> size) {
  Vyr::GUIWidget::SetSize(size);
  Arrange();
}

void DskHorizontalLayout::Arrange() {
  const Vyr::Point2D<float> size = GetSize();
  const std::vector<Vyr::GUIWidget*> children = Children(*this);
  float remaining = size.x;
  int flexible = 0;
  for (Vyr::GUIWidget* child : children) {
    if (Vyr::Cast<DskScalableWidget>(child))
      ++flexible;
    else
      remaining -= child->GetSize().x;
  }
  // In a row 300 wide with fixed children of 50 and 70 and two scalable ones, 180 remains and each
  // scalable child gets 90. If the fixed children take 300 or more the share is 0, never negative.
  const float share = flexible > 0 && remaining > 0 ? remaining / static_cast<float>(flexible) : 0.0f;
  float x = 0;
  for (Vyr::GUIWidget* child : children) {
    const Vyr::Point3D<float> at = child->GetPosition();
    child->SetPosition({x, at.y, at.z});
    // A fixed child gets its own width back, so only its height changes here.
    const float width = Vyr::Cast<DskScalableWidget>(child) ? share : child->GetSize().x;
    child->SetSize({width, size.y});
    x += width;
  }
}
