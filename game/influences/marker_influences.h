#pragma once
// Influences without behaviour of their own: content gives them meaning through their class names,
// tags and effects, and other code finds them by class name and reads or changes their counters.
#include "game/influences/marker/dummy_influence.h"
#include "game/influences/marker/dummy_influence_global.h"
#include "game/influences/marker/counting_influence.h"
