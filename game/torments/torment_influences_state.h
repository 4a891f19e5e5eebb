#pragma once
// The battle-start state of the heroes' torments: their battle-start hooks run, then the influences
// of their push-influence modifiers are put on the heroes; the round transition follows.
#include "game/torments/torment_influences_state/push_influence_torment_modifier.h"
#include "game/torments/torment_influences_state/torment_influences_battle_state.h"
