#pragma once
// The heroes' half of a round: the prepare state resets block, sets mana and draws the opening
// hand; the turn state lets the player play cards until the turn is ended, then discards the hand.
// Also how one card is paid and played.
#include "game/battle/player_turn_states/player_prepare_battle_state.h"
#include "game/battle/player_turn_states/player_turn_battle_state_base.h"
#include "game/battle/player_turn_states/player_turn_battle_state_single.h"
