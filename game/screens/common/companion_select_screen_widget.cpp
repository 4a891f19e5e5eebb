/*
 * Swaps one loaded content tree for another inside a single widget. SetCompanion and SetLocked
 * both start with ClearContent, so at most one tree is attached; SetCompanion then finds the child
 * widgets, stores the companion and lets Refresh fill them. Refresh takes a held companion to mean
 * that the child references are set, which is why SetLocked drops the companion along with them.
 */
#include "game/screens/common/companion_select_screen_widget.h"

#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "game/rules/content/character_look.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/companion_retire_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

using namespace DskCompanionRetireFrameShared;

VYR_IMPLEMENT_CLASS(DskCompanionSelectScreenWidget, "DskCompanionSelectScreenWidget",
                    &Vyr::NamedFactoryOf<DskCompanionSelectScreenWidget>,
                    &Vyr::DefaultFactoryOf<DskCompanionSelectScreenWidget>, nullptr, &RegisterControls,
                    VYR_BASE(DskCompanionSelectScreenWidget, Vyr::GUIWidget))

DskCompanionSelectScreenWidget::DskCompanionSelectScreenWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskCompanionSelectScreenWidget::~DskCompanionSelectScreenWidget() = default;

// The content must leave the child list while content_ still points to it. companion_ is kept, so
// a caller has to replace or reset it before Refresh runs again.
void DskCompanionSelectScreenWidget::ClearContent() {
  if (content_) RemoveObject(content_.Get());
  content_.Reset();
  checkStats_.Reset();
  nameLabel_.Reset();
  hpLabel_.Reset();
  hierarchy_.Reset();
}

void DskCompanionSelectScreenWidget::SetCompanion(DskCharacterInstanceCompanion* companion) {
  ClearContent();
  content_ = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(kPresentFile));
  // A content file that fails to load leaves an empty widget here, and the lookups below create
  // what they don't find, so Refresh can use the children unchecked.
  if (!content_) content_ = new Vyr::GUIWidget("Companion");
  InsertObject(content_.Get(), WIDGETS);
  hierarchy_ = Vyr::AdoptRef(
      GetWidgetOrCreate<Vyr::HierHierarchyWidget>(content_.Get(), "Comp Hierarchy", "HierHierarchyWidget"));
  checkStats_ = Vyr::AdoptRef(GetWidgetOrCreateButton(content_.Get(), "Check Stats"));
  checkStats_->SetEventId(kCheckStatsEventId);
  nameLabel_ = Vyr::AdoptRef(GetWidgetOrCreateText(content_.Get(), "Companion Name"));
  hpLabel_ = Vyr::AdoptRef(GetWidgetOrCreateText(content_.Get(), "HP Label"));
  // Stored before Refresh, which returns at once without a companion; passing null therefore
  // leaves the loaded content unfilled.
  companion_ = companion;
  Refresh();
}

void DskCompanionSelectScreenWidget::SetLocked() {
  ClearContent();
  companion_.Reset();
  content_ = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(kLockedFile));
  if (content_) InsertObject(content_.Get(), WIDGETS);
}

int DskCompanionSelectScreenWidget::ProcessEvent(Vyr::VyrEvent* event) {
  // The kind is compared before the cast, because param belongs to this event type. Without a
  // companion the event goes on to the base class.
  if (event && event->kind == &Vyr::GUIEventActivated && static_cast<Vyr::Event*>(event)->param == kCheckStatsEventId &&
      companion_) {
    if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) gui->OpenCharacterDetails(companion_.Get(), true);
    return 0;
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}

void DskCompanionSelectScreenWidget::Refresh() {
  if (!companion_) return;
  nameLabel_->SetUseTable(false);
  nameLabel_->SetLabel(OrvLocalizedText(NameId(companion_.Get())));
  hpLabel_->SetUseTable(false);
  hpLabel_->SetLabel(HitPoints(companion_.Get(), "%d/%d"));
  if (DskCharacterLook* look = companion_->GetLook()) hierarchy_->SetHierarchyPath(look->dungHierarchy);
  if (hierarchy_->GetDirection() != kFigureDirection) hierarchy_->SetDirection(kFigureDirection);
  hierarchy_->UpdateWidget(0, {0, 0, 0});
}
