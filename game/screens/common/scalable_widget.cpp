/*
 * Keeps the direct children at the widget's own size, by pushing that size down after each resize
 * and each insertion.
 */
#include "game/screens/common/scalable_widget.h"

#include <utility>

#include "engine/core/property.h"
#include "game/screens/common/horizontal_layout.h"

using namespace DskHorizontalLayoutShared;

VYR_IMPLEMENT_CLASS(DskScalableWidget, "DskScalableWidget", &Vyr::NamedFactoryOf<DskScalableWidget>,
                    &Vyr::DefaultFactoryOf<DskScalableWidget>, nullptr, &RegisterChildren,
                    VYR_BASE(DskScalableWidget, Vyr::GUIWidget))
VYR_BUILDABLE_FROM_STREAMS(DskScalableWidget)

DskScalableWidget::DskScalableWidget(std::string name) : Vyr::GUIWidget(std::move(name), {0, 0, 0}) {}

void DskScalableWidget::PassSizeOn() {
  const Vyr::Point2D<float> size = GetSize();
  for (Vyr::GUIWidget* child : Children(*this)) child->SetSize(size);
}

// The base call comes first because PassSizeOn reads the size back through GetSize.
void DskScalableWidget::SetSize(Vyr::Point2D<float> size) {
  Vyr::GUIWidget::SetSize(size);
  PassSizeOn();
}

Vyr::VyrGroup DskScalableWidget::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                              Vyr::Object* parameter) {
  // The child must be inserted before sizes are passed on, or it would keep its old size. The
  // existing children are simply given the same size again.
  const Vyr::VyrGroup result = Vyr::GUIWidget::InsertObject(object, group, flags, parameter);
  PassSizeOn();
  return result;
}
