#pragma once
// The run history's sort: the eight columns its sort buttons order the runs by, the order under
// each, and the event a sort button sends when clicked.
#include <cstdint>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/statistics_helpers.h"

class DskCharacterInstanceBase;

// Sent by a sort button to its parents when clicked; `param` is the button's event id.
extern const char DskRunSortButtonEventClicked;

namespace DskRunHistory {
enum Factor : int32_t { TIME = 0, SCORE = 1, TORMENT = 2, OUTCOME = 3, FLOOR = 4, RUN_TYPE = 5, CLASS = 6, DATE = 7 };
// Whether A goes before B in the stored order under the factor; the list shows that order reversed.
bool Before(int32_t factor, DskCharacterInstanceBase* a, DskCharacterInstanceBase* b);
}  // namespace DskRunHistory
