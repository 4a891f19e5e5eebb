#pragma once
// The general statistics of every finished run saved here: the fifteen figures, the layouts and
// labels that show them, and the filters and sums that compute them for a hero class, a view and, in
// the standard view, a torment level.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/statistics_helpers.h"

class DskCharacterClass;
class DskCharacterInstanceBase;

namespace DskGeneralStatistics {
// The figures by statistic id 1 to 15.
using Result = std::map<int32_t, int32_t>;
enum StatId : int32_t {
  HIGHEST_TORMENT = 1,
  FASTEST = 2,
  BEST_SCORE = 3,
  TOTAL_SCORE = 4,
  TIME_PLAYED = 5,
  COMPANIONS = 6,
  ARTIFACTS = 7,
  CARDS = 8,
  ENEMIES = 9,
  ENCOUNTERS = 10,
  SINGLE_ENCOUNTERS = 11,
  MULTI_ENCOUNTERS = 12,
  VICTORIES = 13,
  DEFEATS = 14,
  HIGHEST_ENDLESS = 15,
};
struct Label {
  int32_t id;
  const char* group;
  const char* widget;
  const char* text;
  // Bit 0 the standard view, bit 1 the endless view.
  uint8_t views;
};
// The widget of each figure in a block's layout; the layout keeps its own names, which do not
// always say what they show.
extern const Label kLabels[15];
inline constexpr const char* kClassLayout[2] = {"frames\\statistics\\specific_character_general.vyr",
                                                "frames\\statistics\\specific_character_general_endless.vyr"};
inline constexpr const char* kAllLayout[2] = {"frames\\statistics\\all_characters_general.vyr",
                                              "frames\\statistics\\all_characters_general_endless.vyr"};
struct Selection {
  std::vector<DskCharacterInstanceBase*> single, coop;
};
// The runs of the heroes that pass the filters: a class (null for all), a view (0 does not look at
// the variant) and, in the standard view, a torment level (-1 for all).
Selection AssignCharacters(const std::vector<DskCharacterInstanceBase*>& heroes, int32_t torment, int32_t view,
                           const DskCharacterClass* heroClass);
Result ComputeStatistics(const std::vector<DskCharacterInstanceBase*>& heroes, int32_t torment, int32_t view,
                         const DskCharacterClass* heroClass);
void AccumulateRun(DskCharacterInstanceBase* hero, Result& result);
}  // namespace DskGeneralStatistics

namespace DskGeneralStatisticsShared {

std::string AnimObjOfClass(DskCharacterClass* heroClass);

}  // namespace DskGeneralStatisticsShared
