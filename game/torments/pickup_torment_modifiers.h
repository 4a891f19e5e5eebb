#pragma once
// Torment modifiers that act once, when the hero takes the torment: one changes a hero parameter,
// the other gives random cards that pass its filter.
#include "game/torments/pickup_torment_modifiers/change_param_torment_modifier.h"
#include "game/torments/pickup_torment_modifiers/give_status_torment_modifier.h"
