/*
 * Looks up the artifact widgets among the grid's children afresh for each operation, so no second
 * list has to be kept in step. StartDisappear only begins an animation; the widget detaches itself
 * later, in its own UpdateWidget.
 */
#include "game/screens/battle_gui/widgets/artifact_grid.h"

#include <utility>

#include "engine/core/property.h"
#include "engine/gui/widget.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/tooltips.h"

VYR_CLASS(DskArtifactGrid, OrvWidgetGrid)
// Layout files hold the grid for the companion offer's artifacts.
VYR_BUILDABLE_FROM_STREAMS(DskArtifactGrid)

void DskArtifactGrid::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

DskArtifactGrid::DskArtifactGrid(std::string name) : OrvWidgetGrid(std::move(name), {0, 0, 0}, 250, 250) {}

// The result is a snapshot in group order; children of other classes are skipped.
std::vector<DskArtifactWidget*> DskArtifactGrid::ArtifactWidgets() {
  std::vector<DskArtifactWidget*> out;
  for (Vyr::GUIWidget* child : Widgets().Members())
    if (auto* widget = Vyr::Cast<DskArtifactWidget>(child)) out.push_back(widget);
  return out;
}

void DskArtifactGrid::StartDisappear(uint16_t instanceId) {
  for (DskArtifactWidget* widget : ArtifactWidgets())
    if (widget->GetInstanceId() == instanceId && widget->animState != DskArtifactWidget::DISAPPEARING)
      widget->StartAnimation(DskArtifactWidget::DISAPPEARING, 1.0f);
}

void DskArtifactGrid::SetTooltipsEnabled(bool enabled) {
  for (DskArtifactWidget* widget : ArtifactWidgets()) widget->showTooltip = enabled;
}

int DskArtifactGrid::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Set before the base update, because a hovered widget reads its tooltipOffset while updating.
  // An empty grid offset leaves the widgets' own values as they are.
  if (tooltipOffset)
    for (DskArtifactWidget* widget : ArtifactWidgets()) widget->tooltipOffset = tooltipOffset;
  // The base grid shifts its items by the content offset.
  return OrvWidgetGrid::UpdateWidget(dt, offset);
}
