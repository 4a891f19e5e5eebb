/*
 * Builds the block of one hero class's voicelines, from content lookup to laid-out rows.
 * Construction from a class first gathers a group through CollectGroup, which filters and sorts
 * the manager's voicelines and pairs them with their unlock states, and then hands it to the
 * constructor that does the building. That constructor loads the layout, fills list_ with one row
 * per entry and at last sizes the widget by the list's content height.
 */
#include "game/screens/almanac/almanac_voicelines_section_widget.h"

#include <utility>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound.h"
#include "engine/core/class_registry.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/almanac/almanac_cosmetics_widget.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/almanac/almanac_sections.h"
#include "game/screens/almanac/almanac_voiceline_widget.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/common/scrollable_widget_list.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/widget_grid.h"
#include "launcher/gui/widget_list.h"

using namespace DskAlmanacCosmetics;
using namespace DskAlmanacContent;
using namespace DskAlmanacCosmeticsWidgetShared;

VYR_CLASS(DskAlmanacVoicelinesSectionWidget, Vyr::GUIWidget)

DskAlmanacVoicelinesSectionWidget::DskAlmanacVoicelinesSectionWidget(std::string name)
    : Vyr::GUIWidget(std::move(name)) {}

// The group is a temporary that lasts until the delegated constructor returns, so that constructor
// may read it by reference but must not keep the reference.
DskAlmanacVoicelinesSectionWidget::DskAlmanacVoicelinesSectionWidget(DskCharacterClass* heroClass)
    : DskAlmanacVoicelinesSectionWidget(CollectGroup(heroClass)) {}

DskAlmanacVoicelinesSectionWidget::DskAlmanacVoicelinesSectionWidget(const DskAlmanacVoicelineGroup& group)
    : Vyr::GUIWidget("Voicelines") {
  DskAlmanacContent::LoadWidgetFile(this, kFile);
  list_ = Vyr::AdoptRef(ListChild(this));
  // The group must carry a class, since utfPrefix is read without a check; a prefix of "mage"
  // would look up "mage_disp_name".
  SetChildLabel(this, "sep", OrvLocalizedText(group.heroClass->utfPrefix + "_disp_name"));
  for (const auto& [voiceline, unlocked] : group.voicelines) {
    Vyr::StrongRef<DskAlmanacVoicelineWidget> row(new DskAlmanacVoicelineWidget("Voiceline"));
    if (unlocked)
      row->ShowUnlocked(voiceline);
    else
      row->ShowLocked();
    list_->InsertObject(row.Get(), WIDGETS, 1);
  }
  // The content height read below depends on the rows being in place, so the list is arranged
  // first.
  list_->Arrange();
  SizeTo(this, list_.Get(), list_->GetContentHeight(), 70, 70);
}

DskAlmanacVoicelinesSectionWidget::~DskAlmanacVoicelinesSectionWidget() = default;

std::vector<DskVoicelineClass*> DskAlmanacVoicelinesSectionWidget::CollectVoicelines(
    const DskCharacterClass* heroClass) {
  std::vector<DskVoicelineClass*> out;
  // Without a manager the result is empty; null members are skipped before their class name is
  // read.
  if (DskVoicelineManager* manager = DskVoicelineManager::Instance())
    for (DskVoicelineClass* voiceline : manager->Voicelines().Members())
      if (voiceline && BelongsTo(voiceline->GetClassName(), heroClass)) out.push_back(voiceline);
  SortByRarity(out);
  return out;
}

DskAlmanacVoicelineGroup DskAlmanacVoicelinesSectionWidget::CollectGroup(const DskCharacterClass* heroClass) {
  return {heroClass, Shown(CollectVoicelines(heroClass), VOICELINE_UNLOCK)};
}
