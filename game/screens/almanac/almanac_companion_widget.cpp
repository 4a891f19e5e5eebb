/*
 * Builds the card for one companion and keeps its portrait in step with scrolling. Construction
 * loads the layout and then takes either the locked or the unlocked path; both record
 * displayState_ and bind the portrait. Only the unlocked path sets grid_, so a null grid_ tells
 * UpdateWidget that there are no artifact tooltips to manage. Each update works out the portrait's
 * state afresh from displayState_ and the card's place in the enclosing list.
 */
#include "game/screens/almanac/almanac_companion_widget.h"

#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/widget.h"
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
#include "game/screens/almanac/almanac_section_data.h"
#include "game/screens/almanac/almanac_sections.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/common/scrollable_widget_base.h"
#include "game/screens/common/scrollable_widget_list.h"
#include "game/screens/core/duskvane_game.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"

using namespace DskAlmanacContent;
using namespace DskAlmanacSectionsShared;

VYR_CLASS(DskAlmanacCompanionWidget, DskPaperWidget)

DskAlmanacCompanionWidget::DskAlmanacCompanionWidget(std::string name) : DskPaperWidget(std::move(name)) {}

// Reads the total experience for this one card. Code that builds many cards can read it once and
// pass the flag to the other constructor, as the section's CollectGroup and Fill do.
DskAlmanacCompanionWidget::DskAlmanacCompanionWidget(DskCompanionClass* companion)
    : DskAlmanacCompanionWidget(companion, IsCompanionUnlocked(companion, TotalExperience())) {}

DskAlmanacCompanionWidget::DskAlmanacCompanionWidget(DskCompanionClass* companion, bool unlocked)
    : DskPaperWidget("Companion") {
  // Must precede ShowUnlocked and ShowLocked, which find, change or remove children of this layout
  // by name.
  LoadLargeWidgetFile(this, kFile, ABOVE_TREATMENT, ABOVE_TREATMENT);
  style = 2;
  shadowColour = Vyr::Color(0x00FFFFFFu);
  paperTreatment = false;
  borderColour = Vyr::Color(0xffcdb991u);
  if (unlocked)
    ShowUnlocked(companion);
  else
    ShowLocked(companion);
}

DskAlmanacCompanionWidget::~DskAlmanacCompanionWidget() = default;

// Null when no portrait has been bound or the bound one no longer exists, since portrait_ is a
// weak reference; callers must test it.
DskCharacterWidget* DskAlmanacCompanionWidget::GetPortrait() const { return portrait_.GetAs<DskCharacterWidget>(); }

// Without a look, the portrait keeps whatever animation path it already has. The state set here is
// only a starting value, as UpdateWidget rewrites it.
void DskAlmanacCompanionWidget::BindPortrait(DskCompanionClass* companion, int32_t state) {
  Vyr::StrongRef<DskCharacterWidget> portrait = Vyr::AdoptRef(GetCharacterWidgetChild(this, "Anim"));
  if (DskCharacterLook* look = companion->GetCharacterLook()) portrait->SetAnimObjPath(look->animObj);
  portrait->currentState = state;
  // Only a weak reference is kept, so the card does not extend the portrait's life beyond that of
  // the widget tree.
  portrait_ = portrait.Get();
}

// The portrait is still bound, in the LOCKED state, while the name is masked and the children that
// would reveal details are removed. The companion must not be null, because BindPortrait
// dereferences it.
void DskAlmanacCompanionWidget::ShowLocked(DskCompanionClass* companion) {
  displayState_ = LOCKED;
  BindPortrait(companion, LOCKED);
  SetChildLabel(this, "Companion name", "???");
  for (const char* child : {"Companion class", "HP value", "HP icon", "Grid"}) RemoveChild(this, child);
  SetChildLabel(this, "Description", OrvLocalizedText("almanac_companion_locked"));
}

void DskAlmanacCompanionWidget::ShowUnlocked(DskCompanionClass* companion) {
  displayState_ = UNLOCKED;
  BindPortrait(companion, UNLOCKED);
  SetChildLabel(this, "Companion name", companion->GetLocalizedName());
  const DskGUIHelpers::CompanionClassLabel label = DskGUIHelpers::GetCompanionClassLabel(companion);
  Vyr::StrongRef<Vyr::GUITextWidget> classLabel = Vyr::AdoptRef(GetWidgetOrCreateText(this, "Companion class"));
  // Table lookup is turned off before the label is set, so that the helper's text is displayed as
  // it stands and not treated as a string key.
  classLabel->SetUseTable(false);
  classLabel->SetLabel(label.text);
  classLabel->SetColor(Vyr::Color(label.colour));
  SetChildLabel(this, "Description", companion->GetDescription());
  // The card describes the companion at floor 1. Without a configuration for that floor, the HP
  // value reads "0" and no artifacts are added.
  DskCompanionFloorConfig* first = companion->FindFloor(1);
  SetChildLabel(this, "HP value", std::to_string(first ? first->maxHp : 0));
  // Taken before the early return below, so an unlocked card has a grid even when it stays empty.
  grid_ = Vyr::AdoptRef(GetArtifactGridChild(this, "Grid"));
  if (!first) return;
  std::vector<DskArtifactClass*> artifacts;
  companion->ApplyFloorArtifacts(*first, 1, artifacts);
  for (DskArtifactClass* artifact : artifacts) {
    // Null entries and artifacts marked not visible get no widget.
    if (!artifact || !artifact->isVisible) continue;
    Vyr::StrongRef<DskArtifactWidget> widget(new DskArtifactWidget("Artifact"));
    widget->SetArtifactClass(artifact);
    grid_->InsertObject(widget.Get(), WIDGETS, 1);
  }
}

int DskAlmanacCompanionWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (grid_) {
    grid_->tooltipOffset = Vyr::Point3D<float>{0, listOffset_, 0};
    for (DskArtifactWidget* widget : grid_->ArtifactWidgets()) widget->showTooltip = mouseInList_;
  }
  if (DskCharacterWidget* portrait = GetPortrait()) {
    // Starts from displayState_ rather than the portrait's current state. HIDDEN is never written
    // to displayState_, so a card that scrolls back into the band regains its locked or unlocked
    // look.
    int32_t state = displayState_;
    Vyr::Object* enclosing = FindParent(nullptr, DskScrollableWidgetList::StaticClass(), true);
    // A card outside any scrollable list skips the band test and keeps its display state.
    if (auto* list = Vyr::Cast<DskScrollableWidgetList>(enclosing)) {
      const float top = list->GetAbsolutePosition().y, bottom = top + list->GetSize().y;
      const Vyr::GUIRect card = GetRect(offset);
      // The band is slightly smaller than the list. With the list from y 100 to 700, the portrait
      // shows while the card's bottom is at least 150 and its top at most 680; a card spanning 0
      // to 140 is hidden, one spanning 0 to 150 is not.
      if (!(card.bottom >= top + 50 && card.top <= bottom - 20)) state = HIDDEN;
    }
    portrait->currentState = state;
  }
  return DskPaperWidget::UpdateWidget(dt, offset);
}
