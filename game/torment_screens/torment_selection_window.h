#pragma once
// The torment selection window: one row per unlocked torment, chosen and unchosen within the points
// cap, the chosen ones as icons in a torment grid, the level and the points left. It reports the
// outcome to its parents and writes nothing itself.
#include "game/torment_screens/torment_selection_window/torment_modifiers_widget.h"
#include "game/torment_screens/torment_selection_window/torment_modifiers_frame.h"
