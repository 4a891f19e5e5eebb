/*
 * Adds the group property that exposes a widget's WIDGETS group; the list box button and sprite
 * pass this function to their class registration.
 */
#include "dungeon/gui/widgets/list_box.h"

#include "engine/core/property.h"
#include "engine/gui/gui_widget.h"

namespace EmwListBoxShared {

void RegisterChildrenProperty(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Children", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

}  // namespace EmwListBoxShared
