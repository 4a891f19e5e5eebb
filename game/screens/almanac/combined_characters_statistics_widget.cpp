/*
 * Fills the statistics block that covers all hero classes and starts a portrait for each class it
 * recognises. LoadLayout puts the frame for the view in place, binds the labels and then offers
 * each class of the manager to AddClass, which matches it by name to a widget of that layout. The
 * matched portraits are kept in portraits_.
 */
#include "game/screens/almanac/combined_characters_statistics_widget.h"

#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/widget.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/run_events.h"
#include "game/screens/almanac/general_statistics.h"
#include "game/screens/almanac/general_statistics_widget.h"
#include "game/screens/almanac/statistics_helpers.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/torment_screens/torment_selector_widget.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

using namespace DskGeneralStatistics;
using namespace DskGeneralStatisticsShared;
using DskStatisticsHelpers::ENDLESS;
using DskStatisticsHelpers::Find;
using DskStatisticsHelpers::RegisterControls;

VYR_IMPLEMENT_CLASS(DskCombinedCharactersStatisticsWidget, "DskCombinedCharactersStatisticsWidget",
                    &Vyr::NamedFactoryOf<DskCombinedCharactersStatisticsWidget>,
                    &Vyr::DefaultFactoryOf<DskCombinedCharactersStatisticsWidget>, nullptr, &RegisterControls,
                    VYR_BASE(DskCombinedCharactersStatisticsWidget, DskGeneralStatisticsWidget))

DskCombinedCharactersStatisticsWidget::DskCombinedCharactersStatisticsWidget(std::string name)
    : DskGeneralStatisticsWidget(std::move(name)) {}

DskCombinedCharactersStatisticsWidget::~DskCombinedCharactersStatisticsWidget() = default;

void DskCombinedCharactersStatisticsWidget::LoadLayout(int32_t view) {
  // ENDLESS takes the second layout and any other view the first. The layout has to be in before
  // the portraits are looked up, because AddClass searches layout_.
  InsertLayout(DskGUIHelpers::LoadVyrFile(kAllLayout[view == ENDLESS ? 1 : 0]));
  BindLabels(view);
  if (DskCharacterManager* manager = DskCharacterManager::Instance())
    for (DskCharacterClass* heroClass : manager->Classes().Members()) AddClass(heroClass);
}

void DskCombinedCharactersStatisticsWidget::AddClass(DskCharacterClass* heroClass) {
  if (!heroClass) return;
  // Class name on the left, name of the portrait widget in the layout on the right. A class with
  // no pair here is passed over, so a new class needs both a pair and a widget.
  static const std::pair<const char*, const char*> kPortraits[] = {
      {"rogue", "RogueWidget"}, {"warrior", "WarriorWidget"}, {"mage", "MageWidget"}};
  for (const auto& [className, widget] : kPortraits) {
    if (heroClass->GetName() != className) continue;
    auto portrait = Find<DskCharacterWidget>(layout_.Get(), widget);
    // A layout may lack the widget; the class then gets no portrait and no entry in portraits_.
    if (!portrait) return;
    portrait->RequestAnimObjPath(AnimObjOfClass(heroClass));
    portraits_.push_back(portrait);
    return;
  }
}
