/*
 * Fills one companion slot from a layout file and keeps its name, hit points and figure in step
 * with the companion it holds. SetCompanion and SetLocked both load a layout and pass it to
 * ReplaceContent, which swaps the child widget. SetCompanion then looks up the named widgets and
 * calls Refresh, which can be called again whenever the companion's values change.
 */
#include "game/characters/companion_select_widget.h"

#include <cstdio>

#include "engine/anim/hier_hierachy_widget.h"
#include "engine/core/property.h"
#include "engine/gui/button.h"
#include "engine/gui/text_widget.h"
#include "engine/storage/root.h"
#include "game/content/character_look.h"
#include "game/run/character_companion.h"
#include "game/screens/gui_frame.h"
#include "launcher/gui/gui_utils.h"

namespace {

void RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskCompanionSelectScreenWidget, "DskCompanionSelectScreenWidget",
                    &Vyr::NamedFactoryOf<DskCompanionSelectScreenWidget>,
                    &Vyr::DefaultFactoryOf<DskCompanionSelectScreenWidget>, nullptr, &RegisterProperties,
                    VYR_BASE(DskCompanionSelectScreenWidget, Vyr::GUIWidget))

DskCompanionSelectScreenWidget::DskCompanionSelectScreenWidget(std::string name)
    : Vyr::GUIWidget(std::move(name), {0, 0, 0}, "") {}

DskCompanionSelectScreenWidget::~DskCompanionSelectScreenWidget() = default;

// Drops the old layout together with the references to widgets inside it, so a later Refresh can't
// write to widgets that are no longer shown. With null content the slot stays empty and keeps its
// last size.
void DskCompanionSelectScreenWidget::ReplaceContent(Vyr::GUIWidget* content) {
  if (content_) RemoveObject(content_.Get(), Vyr::VYR_GROUP_MULTIPLE);
  content_ = content;
  checkStats_.Reset();
  nameLabel_.Reset();
  hpLabel_.Reset();
  hierarchy_.Reset();
  if (!content_) return;
  InsertObject(content_.Get());
  SetSize(content_->GetSize());
}

// The companion is stored after the swap and before Refresh, which reads it. If the layout fails
// to load, the widget references stay null and Refresh skips them.
void DskCompanionSelectScreenWidget::SetCompanion(DskCharacterInstanceBase* companion) {
  Vyr::StrongRef<Vyr::GUIWidget> loaded = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(kPresentFile));
  ReplaceContent(loaded.Get());
  companion_ = companion;
  if (content_) {
    hierarchy_ = Vyr::AdoptRef(
        GetWidgetOrCreate<Vyr::HierHierachyWidget>(content_.Get(), "Comp Hierarchy", "HierHierachyWidget"));
    checkStats_ = Vyr::Cast<Vyr::GUIButton>(GUIUtils::FindByPath(content_.Get(), "Check Stats"));
    if (checkStats_) checkStats_->SetEventId(kCheckStatsEventId);
    nameLabel_ = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(content_.Get(), "Companion Name"));
    hpLabel_ = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(content_.Get(), "HP Label"));
  }
  Refresh();
}

void DskCompanionSelectScreenWidget::SetLocked() {
  // With no companion held, a later Refresh returns at once and leaves the locked layout alone.
  companion_.Reset();
  Vyr::StrongRef<Vyr::GUIWidget> loaded = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(kLockedFile));
  ReplaceContent(loaded.Get());
}

void DskCompanionSelectScreenWidget::Refresh() {
  // A character that isn't a companion leaves the labels as the layout file set them.
  auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(companion_.Get());
  if (!companion) return;
  if (nameLabel_ && companion->GetCompanionClass())
    nameLabel_->SetLabel(companion->GetCompanionClass()->GetLocalizedName());
  if (hpLabel_) {
    // Two 32-bit numbers take at most 11 characters each, so with the slash and the terminator 24
    // of the 32 bytes are enough.
    char health[32];
    std::snprintf(health, sizeof(health), "%d/%d", companion->GetCharParam(CP_CURRENT_HP),
                  companion->GetCharParam(CP_MAX_HP));
    hpLabel_->SetLabel(health);
  }
  if (hierarchy_ && companion->GetLook()) {
    // Path and direction are set just when they differ, so a repeated Refresh doesn't assign the
    // same figure again.
    if (hierarchy_->GetHierarchyPath() != companion->GetLook()->dungHierarchy)
      hierarchy_->SetHierarchyPath(companion->GetLook()->dungHierarchy);
    if (hierarchy_->GetDirection() != kFacing) hierarchy_->SetDirection(kFacing);
    hierarchy_->UpdateWidget(0, {0, 0, 0});
  }
}
