#pragma once
// Contraptions that act on monsters in one battle phase, or when a card sets them off. The peer that
// runs the influence pays for each activation, chooses its targets and queues them; every peer
// carries out the queued activations, the others receiving them through the influence's state.
#include "game/influences/turn_begin/modify_monsters_on_turn_begin_influence.h"
#include "game/influences/turn_begin/damage_monsters_on_turn_begin_influence.h"
#include "game/influences/turn_begin/stun_monsters_on_turn_begin_influence.h"
#include "game/influences/turn_begin/brillance_influence.h"
