/*
 * Gathers the companions of one hero class and shows them as a titled grid of cards. The work has
 * two stages: the static collectors read the companion registry and pair each match with an unlock
 * flag, then Fill turns that group into card widgets and fits the section to its grid. The cards
 * are held both by the grid and by companions_. On each update the scroll offset and pointer flag
 * last stored on the section are copied to the cards before the base class update runs.
 */
#include "game/screens/almanac/almanac_companion_section_widget.h"

#include <cstdint>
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
#include "game/screens/almanac/almanac_companion_widget.h"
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

VYR_CLASS(DskAlmanacCompanionSectionWidget, Vyr::GUIWidget, IListOffsetReceiver, IListMouseReceiver)

DskAlmanacCompanionSectionWidget::DskAlmanacCompanionSectionWidget(std::string name)
    : Vyr::GUIWidget(std::move(name)) {}

// Defaulted here because the header only forward-declares OrvWidgetGrid, while releasing grid_ may
// need the complete type.
DskAlmanacCompanionSectionWidget::~DskAlmanacCompanionSectionWidget() = default;

// Keeps the registry's own order. A companion belongs to the class when its className resolves to
// the very same class object, so the test compares pointers, not names.
std::vector<DskCompanionClass*> DskAlmanacCompanionSectionWidget::CollectCompanions(
    const DskCharacterClass* heroClass) {
  std::vector<DskCompanionClass*> out;
  DskCompanionManager* manager = DskCompanionManager::Instance();
  // The null test on heroClass matters beyond safety of access: FindByName can return null, so a
  // null heroClass would otherwise match companions whose class name resolves to nothing.
  if (!manager || !heroClass) return out;
  for (DskCompanionClass* companion : manager->Companions().Members())
    if (companion && DskCharacterManager::FindByName(companion->className) == heroClass) out.push_back(companion);
  return out;
}

DskAlmanacCompanionGroup DskAlmanacCompanionSectionWidget::CollectGroup(const DskCharacterClass* heroClass) {
  DskAlmanacCompanionGroup group{heroClass, {}};
  // Read once, so that all companions in the group are judged against the same total.
  const uint64_t experience = TotalExperience();
  for (DskCompanionClass* companion : CollectCompanions(heroClass))
    group.companions.push_back({companion, IsCompanionUnlocked(companion, experience)});
  return group;
}

// heroClass in the group must not be null, because SetTitle dereferences it. Cards are only ever
// appended to companions_, so fill a section once.
void DskAlmanacCompanionSectionWidget::Fill(const DskAlmanacCompanionGroup& group) {
  // The layout comes first: the title and the grid are then looked up by name among its children.
  LoadWidgetFile(this, kFile);
  SetTitle(group.heroClass);
  grid_ = Vyr::AdoptRef(GetWidgetOrCreateGrid(this, "Grid"));
  for (const auto& [companion, unlocked] : group.companions) {
    Vyr::StrongRef<DskAlmanacCompanionWidget> card(new DskAlmanacCompanionWidget(companion, unlocked));
    grid_->InsertObject(card.Get(), WIDGETS, 1);
    // The typed references let UpdateWidget reach the cards directly, without going through the
    // grid's children.
    companions_.push_back(card);
  }
  // Sizing waits until the loop is done, so that the grid already holds all its cards.
  SizeToGrid(this, grid_.Get(), 60, 120);
}

// The string key is built from the class's utfPrefix: a prefix of "abc" looks up
// "almanac_abc_plural".
void DskAlmanacCompanionSectionWidget::SetTitle(const DskCharacterClass* heroClass) {
  SetChildLabel(this, "sep", OrvLocalizedText("almanac_" + heroClass->utfPrefix + "_plural"));
}

// The cards use both values in their own UpdateWidget, so they are handed over before the base
// update and not after it.
int DskAlmanacCompanionSectionWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  for (const auto& card : companions_) {
    card->SetListOffset(listOffset_);
    card->SetMouseOverList(mouseInList_);
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}
