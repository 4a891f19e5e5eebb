#pragma once
// Influences that limit how many cards the party may use between two ends of the monsters' turn,
// with a limit that depends on the number of heroes. Both are global: the counter is the uses left
// and is reset to the limit at every end of the monsters' turn.
#include "game/influences/card_limit/multiplayer_card_use_influence.h"
#include "game/influences/card_limit/sinister_reverence_influence.h"
#include "game/influences/card_limit/magic_barrier_influence.h"
