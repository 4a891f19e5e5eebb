#pragma once
// Influences that change damage as it is computed, or reward their hero for the damage it deals and
// the monsters it kills: a monster's cap on the HP cards take from it in a heroes' turn, extra card
// damage while no monster means to attack, a pan against one attack type, damage turned into
// stamina, a heal per kill and a one-off loot crate.
#include "game/influences/damage_cap/cap_damage_from_cards_single_turn_influence.h"
#include "game/influences/damage_cap/best_pal_influence.h"
#include "game/influences/damage_cap/iron_pan_influence.h"
#include "game/influences/damage_cap/lift_influence.h"
#include "game/influences/damage_cap/heal_on_monster_kill_influence.h"
#include "game/influences/damage_cap/loot_crate_influence.h"
