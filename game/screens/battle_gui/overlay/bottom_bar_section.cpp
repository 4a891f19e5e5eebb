#include "game/screens/battle_gui/overlay/bottom_bar_section.h"

#include "engine/core/property.h"
#include "engine/gui/widget.h"
#include "game/screens/battle_gui/battle/battle_frame.h"

namespace DskBottomBarSectionShared {

void RegisterSectionProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

}  // namespace DskBottomBarSectionShared

// ---- heart

// ---- section
