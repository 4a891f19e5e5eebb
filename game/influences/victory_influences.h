#pragma once
// Influences that answer a hit on their hero by healing the other heroes or striking back, and
// influences that heal their hero after a won battle.
#include "game/influences/victory/three_seashells_influence.h"
#include "game/influences/victory/feedback_loop_influence.h"
#include "game/influences/victory/tiny_anchor_influence.h"
#include "game/influences/victory/bandaid_influence.h"
