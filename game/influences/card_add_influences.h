#pragma once
// Influences that add random cards to heroes at the start of the heroes' turn. The cards come from
// a card class name or tags; a full hand sends the surplus to the discard pile. The peer that runs
// the influence sends its choice of heroes so every peer adds to the same ones.
#include "game/influences/card_add/card_add_influence.h"
#include "game/influences/card_add/modify_random_player_battle_deck_influence.h"
