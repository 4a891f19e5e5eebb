#pragma once
// A cap on the attacks of the monsters that threaten most, the exhaust of a card that killed a
// monster of chosen kinds, and extra turn draws for the hero's "crystals".
#include "game/influences/monster_cap/limit_highest_monster_damage_influence.h"
#include "game/influences/monster_cap/nonchalant_influence.h"
#include "game/influences/monster_cap/feeder_belt_influence.h"
