/*
 * Places its children in a grid whenever its size is set and turns a button's activation into an
 * event of its own for the parents. That event carries the button and whether it was selected, so
 * the owner need not listen to single buttons.
 */
#include "game/screens/battle_gui/widgets/artifact_bar.h"

#include <list>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "game/screens/battle_gui/widgets/artifact_button.h"

using namespace DskArtifactWidgetsShared;

VYR_IMPLEMENT_CLASS(DskArtifactBar, "DskArtifactBar", &Vyr::NamedFactoryOf<DskArtifactBar>,
                    &Vyr::DefaultFactoryOf<DskArtifactBar>, nullptr, &RegisterControls,
                    VYR_BASE(DskArtifactBar, Vyr::GUIWidget))
VYR_BUILDABLE_FROM_STREAMS(DskArtifactBar)

DskArtifactBar::DskArtifactBar(std::string name) : Vyr::GUIWidget(std::move(name)) {}

void DskArtifactBar::SetSize(Vyr::Point2D<float> size) {
  Vyr::GUIWidget::SetSize(size);
  // Children added later keep their own place until Layout runs again.
  Layout();
}

void DskArtifactBar::Layout() {
  const std::list<Vyr::GUIWidget*>& children = Widgets().Members();
  if (children.empty()) return;
  // A lone child of another type keeps its own size and position.
  if (children.size() == 1 && !Vyr::Cast<DskArtifactButton>(children.front())) return;
  const Vyr::Point2D<float> size = GetSize();
  // With a width of 670 and spacing 14, a cell is (670 - 70) / 6 = 100; at height 214 the second
  // row starts at 114.
  const float cell = (size.x - (kPerRow - 1) * spacing) / kPerRow;
  const float secondRowY = size.y - cell;
  int index = 0;
  for (Vyr::GUIWidget* child : children) {
    const float x = static_cast<float>(index % kPerRow) * (cell + spacing);
    child->SetPosition({x, index < kPerRow ? 0 : secondRowY, child->GetPosition().z});
    if (auto* button = Vyr::Cast<DskArtifactButton>(child))
      button->SetButtonSize(cell, cell);
    else
      child->SetSize({cell, cell});
    ++index;
  }
}

int DskArtifactBar::ProcessEvent(Vyr::VyrEvent* event) {
  // The kind is checked before the cast to Vyr::Event below, which relies on it.
  if (event->kind != &DskArtifactEventButtonActivated) return 1;
  auto* button = Vyr::Cast<DskArtifactButton>(static_cast<Vyr::Event*>(event)->sender);
  if (!button) {
    return Vyr::Fail("DskArtifactBar -> Logic error: artifact button sevent sent by sth else than artifact button");
  }
  Vyr::Event activated(&DskArtifactEventBarActivated, button->selected ? 1 : 0, button);
  SendEventToParents(&activated);
  return 0;
}
