#pragma once
// Influences about monsters' actions: one raises the damage monsters' attacks deal to its hero, one
// makes a monster's consecutive actions play faster.
#include "game/influences/monster/modify_monster_damage_influence.h"
#include "game/influences/monster/speed_up_monster_actions_influence.h"
