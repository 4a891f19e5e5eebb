/*
 * Computes the figures of the statistics blocks from a list of runs. ComputeStatistics starts each
 * figure at 0, lets AssignCharacters pick the runs that match the filters and split them into
 * single and co-op ones, and adds each run through AccumulateRun. The figures that depend on the
 * kind of run are added in ComputeStatistics itself. kLabels ties each figure's id to the widget
 * and text that present it.
 */
#include "game/screens/almanac/general_statistics.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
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
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/score_run_event.h"
#include "game/rules/run/run_events.h"
#include "game/screens/almanac/statistics_helpers.h"
#include "game/screens/battle_gui/portrait/character_widget.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "game/screens/torment_screens/torment_selector_widget.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

using DskStatisticsHelpers::STANDARD;

namespace {
using namespace DskGeneralStatistics;
}  // namespace

namespace DskGeneralStatisticsShared {

std::string AnimObjOfClass(DskCharacterClass* heroClass) {
  return heroClass ? DskGUIHelpers::GetDefaultOutfitAnimObj(heroClass->GetName()) : std::string();
}

}  // namespace DskGeneralStatisticsShared

namespace DskGeneralStatistics {

// Each row joins a figure's id to a list, a widget name and a string key. The widget names do not
// all describe the figure: "Players met" carries ARTIFACTS and "Leaderboards" carries CARDS, so go
// by the id and the key.
const Label kLabels[15] = {
    {HIGHEST_TORMENT, "Stats group/All list", "Highest torment", "general_highest_torment", 1},
    {HIGHEST_ENDLESS, "Stats group/All list", "Highest endless", "general_endless", 2},
    {FASTEST, "Stats group/Top list", "Fastest", "general_fastest_victory", 1},
    {BEST_SCORE, "Stats group/Top list", "Score best", "general_best_score", 3},
    {TOTAL_SCORE, "Stats group/Top list", "Score total", "general_total_score", 3},
    {TIME_PLAYED, "Stats group/Top list", "Time played", "general_time_played", 3},
    {COMPANIONS, "Stats group/R list", "AI found", "general_companions_met", 3},
    {ARTIFACTS, "Stats group/R list", "Players met", "general_artifacts_gained", 3},
    {CARDS, "Stats group/R list", "Leaderboards", "general_cards_gained", 3},
    {ENEMIES, "Stats group/R list", "Enemies", "general_enemies_killed", 3},
    {ENCOUNTERS, "Stats group/L list", "Encounters total", "general_total_encounters", 3},
    {SINGLE_ENCOUNTERS, "Stats group/L list", "Encounters single", "general_single_encounters", 3},
    {MULTI_ENCOUNTERS, "Stats group/L list", "Encounters multi", "general_multi_encounters", 3},
    {VICTORIES, "Stats group/L list", "Victory", "general_victory_no", 1},
    {DEFEATS, "Stats group/L list", "Defeats", "general_defeat_no", 3},
};

namespace {

int32_t CountEvents(DskCharacterInstanceBase* hero, uint8_t type) {
  int32_t count = 0;
  for (const auto& event : hero->GetEventLog())
    if (event && event->GetType() == type) ++count;
  return count;
}

int32_t GroupSize(DskCharacterInstanceBase* hero, Vyr::VyrGroup group) {
  std::vector<Vyr::Object*> members;
  hero->EnumObjects(group, members);
  return static_cast<int32_t>(members.size());
}

}  // namespace

// Null runs are skipped, a null heroClass admits every class, and a torment of -1 admits every
// torment sum. Outside the standard view, view is compared with gameVariant directly and torment
// is ignored. For example, torment 5 in the standard view keeps runs whose points sum to exactly
// 5.
Selection AssignCharacters(const std::vector<DskCharacterInstanceBase*>& heroes, int32_t torment, int32_t view,
                           const DskCharacterClass* heroClass) {
  Selection out;
  for (DskCharacterInstanceBase* hero : heroes) {
    if (!hero) continue;
    if (heroClass && hero->GetCharacterClass() != heroClass) continue;
    if (view != DskStatisticsHelpers::STANDARD) {
      if (hero->gameVariant != view) continue;
    } else if (torment != -1 && hero->SumTormentPoints() != torment) {
      // The standard view does not look at the variant: endless runs count there too.
      continue;
    }
    if (Vyr::Cast<DskCharacterInstanceSingle>(hero)) {
      out.single.push_back(hero);
    } else if (Vyr::Cast<DskCharacterInstanceMultiLocal>(hero)) {
      out.coop.push_back(hero);
    } else {
      // Such a run lands in neither list and so counts in no figure.
      Vyr::Log(Vyr::LOG_WARNING, "DskGeneralStatistics::AssignCharacters -> unexpected character type");
    }
  }
  return out;
}

// Expects a non-null hero and an r whose entries hold 0 or the figures of earlier runs, since it
// compares with them and adds to them.
void AccumulateRun(DskCharacterInstanceBase* hero, Result& r) {
  const bool won = DskGUIHelpers::RunWasVictorius(hero);
  const auto time = static_cast<int32_t>(DskStatisticsHelpers::RunTime(hero));
  const int32_t score = hero->GetCharParam(CP_XP);
  const bool standard = hero->gameVariant == GAME_VARIANT_STANDARD;
  if (standard) {
    // Lost runs count here too; only the fastest time asks for a victory. In that figure 0 means
    // no win yet, so wins of 1800, 1500 and 1700 leave 1800, then 1500, then 1500.
    r[HIGHEST_TORMENT] = std::max(r[HIGHEST_TORMENT], hero->SumTormentPoints());
    if (won && (r[FASTEST] == 0 || time < r[FASTEST])) r[FASTEST] = time;
  }
  if (score > 0) {
    r[BEST_SCORE] = std::max(r[BEST_SCORE], score);
    r[TOTAL_SCORE] += score;
  }
  r[TIME_PLAYED] += time;
  for (const auto& event : hero->GetEventLog()) {
    if (!event) continue;
    switch (event->GetType()) {
      case DskRunEvent::TYPE_ADD_ARTIFACT: ++r[ARTIFACTS]; break;
      case DskRunEvent::TYPE_ADD_CARD: ++r[CARDS]; break;
      case DskRunEvent::TYPE_ADVENTURE_SELECTION: ++r[ENCOUNTERS]; break;
      case DskRunEvent::TYPE_SCORE: {
        // The type tag is what permits the static_cast. Kinds 101, 102 and 103 each count as one
        // enemy; 100 or 104 count as none.
        const uint32_t kind = static_cast<DskScoreRunEvent*>(event.Get())->scoreType;
        if (kind >= 101 && kind <= 103) ++r[ENEMIES];
        break;
      }
      default: break;
    }
  }
  // Victories count in standard runs only, defeats in every variant, so a won endless run adds to
  // neither.
  if (standard && won) ++r[VICTORIES];
  if (!won) ++r[DEFEATS];
  if (hero->gameVariant == GAME_VARIANT_ENDLESS && hero->GetCharParam(CP_FLOOR) > 0)
    r[HIGHEST_ENDLESS] = std::max(r[HIGHEST_ENDLESS], hero->GetCharParam(CP_FLOOR));
}

Result ComputeStatistics(const std::vector<DskCharacterInstanceBase*>& heroes, int32_t torment, int32_t view,
                         const DskCharacterClass* heroClass) {
  Result r;
  // Zeroing ids 1 to 15 up front gives a selection without runs a full set of zeros; a new id
  // beyond 15 needs a higher bound.
  for (int32_t id = 1; id <= 15; ++id) r[id] = 0;
  const Selection runs = AssignCharacters(heroes, torment, view, heroClass);
  for (DskCharacterInstanceBase* hero : runs.single) {
    AccumulateRun(hero, r);
    // Companions are taken from single runs alone: 2 in the past group and 1 in the party make 3.
    r[COMPANIONS] += GroupSize(hero, DskCharacterInstanceBase::PAST_COMPANIONS) +
                     GroupSize(hero, DskCharacterInstanceBase::PARTY);
    r[SINGLE_ENCOUNTERS] += CountEvents(hero, DskRunEvent::TYPE_ADVENTURE_SELECTION);
  }
  for (DskCharacterInstanceBase* hero : runs.coop) {
    AccumulateRun(hero, r);
    // AccumulateRun has counted the same events into ENCOUNTERS, so that figure is the sum of the
    // two split ones: 4 single and 3 co-op encounters make 7.
    r[MULTI_ENCOUNTERS] += CountEvents(hero, DskRunEvent::TYPE_ADVENTURE_SELECTION);
  }
  return r;
}

}  // namespace DskGeneralStatistics
