/*
 * Builds one titled block of the almanac: a grid of artifact widgets under a heading, for either
 * one artifact kind or the starting artifacts of one hero class. The collectors pick visible
 * artifacts from the manager and sort them, and WithUnlocks pairs each with its unlock state. The
 * constructor then loads the layout, fills the grid and sets the heading, in that order. After
 * that, each update passes the list's offset and mouse state on to the grid and its artifact
 * widgets.
 */
#include "game/screens/almanac/almanac_artifacts_widget.h"

#include <algorithm>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/storage/text_utils.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_floor_config.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/almanac/almanac_sections.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/common/scrollable_widget_list.h"
#include "game/screens/core/duskvane_game.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"

using namespace DskAlmanacContent;
using namespace DskAlmanacSectionsShared;

VYR_CLASS(DskAlmanacArtifactsWidget, Vyr::GUIWidget, IListOffsetReceiver, IListMouseReceiver)

DskAlmanacArtifactsWidget::DskAlmanacArtifactsWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

// Leaves the hero class null, which makes the delegated constructor choose the kind heading.
DskAlmanacArtifactsWidget::DskAlmanacArtifactsWidget(int32_t kind)
    : DskAlmanacArtifactsWidget(DskAlmanacArtifactGroup{kind, nullptr, WithUnlocks(CollectKind(kind))}) {}

// The layout has to be loaded first, because Fill and the heading setters look up its children
// "Grid" and "sep". When a hero class is given, the group's kind is ignored.
DskAlmanacArtifactsWidget::DskAlmanacArtifactsWidget(const DskAlmanacArtifactGroup& group)
    : Vyr::GUIWidget("Artifacts") {
  LoadLayout();
  Fill(group.artifacts);
  if (group.heroClass)
    SetClassTitle(group.heroClass);
  else
    SetKindTitle(group.kind);
}

DskAlmanacArtifactsWidget::~DskAlmanacArtifactsWidget() = default;

void DskAlmanacArtifactsWidget::LoadLayout() {
  LoadWidgetFile(this, kFile);
  grid_ = Vyr::AdoptRef(GetArtifactGridChild(this, "Grid"));
}

// Kind 4 has an extra condition: a visible artifact of type 4 is listed only if it is temporary,
// while one of type 2 is listed whatever that flag says. Without a manager the result is empty.
std::vector<DskArtifactClass*> DskAlmanacArtifactsWidget::CollectKind(int32_t kind) {
  std::vector<DskArtifactClass*> out;
  if (DskArtifactManager* manager = DskArtifactManager::Instance())
    for (DskArtifactClass* artifact : manager->Artifacts().Members())
      if (artifact && artifact->isVisible && artifact->type == kind && (kind != 4 || artifact->temporary))
        out.push_back(artifact);
  Sort(out);
  return out;
}

std::vector<DskArtifactClass*> DskAlmanacArtifactsWidget::CollectStartingArtifacts(const DskCharacterClass* heroClass) {
  std::vector<DskArtifactClass*> out;
  if (DskArtifactManager* manager = DskArtifactManager::Instance())
    for (DskArtifactClass* artifact : manager->Artifacts().Members())
      if (artifact && artifact->isVisible && artifact->type == DskArtifactClass::TYPE_INNATE &&
          BelongsTo(artifact->className, heroClass))
        out.push_back(artifact);
  Sort(out);
  return out;
}

// Both collectors pass artifacts of a single type, so there the name alone decides the order.
// Entries must not be null, which the collectors ensure before calling.
void DskAlmanacArtifactsWidget::Sort(std::vector<DskArtifactClass*>& artifacts) {
  std::sort(artifacts.begin(), artifacts.end(), [](const DskArtifactClass* a, const DskArtifactClass* b) {
    if (a->type != b->type) return a->type < b->type;
    // std::string compares as unsigned bytes, a prefix first.
    return a->GetName() < b->GetName();
  });
}

// Locked artifacts stay in the list, in the same order. The unlock state is read once here, so a
// later unlock shows only after the list is built again.
std::vector<DskAlmanacShown<DskArtifactClass>> DskAlmanacArtifactsWidget::WithUnlocks(
    const std::vector<DskArtifactClass*>& artifacts) {
  std::vector<DskAlmanacShown<DskArtifactClass>> out;
  out.reserve(artifacts.size());
  for (DskArtifactClass* artifact : artifacts) out.push_back({artifact, DskUnlocks::IsArtifactUnlocked(artifact)});
  return out;
}

// Adds to whatever the grid already holds, as nothing is cleared first. The widget is sized after
// the loop, once all the artifacts are in.
void DskAlmanacArtifactsWidget::Fill(const std::vector<DskAlmanacShown<DskArtifactClass>>& artifacts) {
  if (!grid_) grid_ = Vyr::AdoptRef(GetArtifactGridChild(this, "Grid"));
  for (const auto& [artifact, unlocked] : artifacts) {
    Vyr::StrongRef<DskArtifactWidget> widget(new DskArtifactWidget("Artifact"));
    Vyr::StrongRef<DskArtifactInstance> instance(new DskArtifactInstance(artifact, 0));
    instance->SetName("tmp");
    widget->SetArtifactInstance(instance.Get());
    // The locked label is a string table key, hence SetUseTable, and the emptied description keeps
    // the artifact's text hidden. This follows SetArtifactInstance so that the placeholder values
    // are set last.
    if (!unlocked) {
      widget->SetLocked(true);
      widget->SetLabel("locked_artifact_name");
      widget->SetUseTable(true);
      widget->SetDescription({});
    }
    grid_->InsertObject(widget.Get(), WIDGETS, 1);
  }
  SizeToGrid(this, grid_.Get(), 20, 20);
}

void DskAlmanacArtifactsWidget::SetKindTitle(int32_t kind) {
  // The empty first entry lets the kind serve directly as the index: 2 gives "artifact_type2".
  // Kind 4 and anything outside 1 to 4, such as 0 or 7, give "almanac_others", so the array is
  // never read out of bounds.
  const char* names[] = {"", "artifact_type1", "artifact_type2", "artifact_type3", "almanac_others"};
  SetChildLabel(this, "sep", OrvLocalizedText(kind >= 1 && kind <= 4 ? names[kind] : names[4]));
}

// The class must not be null, since its name completes the text key.
void DskAlmanacArtifactsWidget::SetClassTitle(const DskCharacterClass* heroClass) {
  SetChildLabel(this, "sep", OrvLocalizedText("almanac_starting_" + heroClass->GetName()));
}

int DskAlmanacArtifactsWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // These values are set before the base update, so that it runs with this frame's state. Each
  // frame overwrites showTooltip, so a value set elsewhere on these widgets does not last.
  if (grid_) {
    grid_->tooltipOffset = Vyr::Point3D<float>{0, listOffset_, 0};
    for (DskArtifactWidget* widget : grid_->ArtifactWidgets()) widget->showTooltip = mouseInList_;
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}
