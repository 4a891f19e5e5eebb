#pragma once
// The appearance of the figures after the battle start, and the round banner between the parts of
// a round (declared with the state base).
#include "game/battle/round_states/appear_battle_state_base.h"
#include "game/battle/round_states/appear_battle_state_single.h"
