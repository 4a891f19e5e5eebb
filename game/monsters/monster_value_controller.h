#pragma once
// The controllers that change a monster's numbers when their turn on the monster's queue comes: a
// hit, HP, maximum HP, strength and block. Each does nothing (and says nothing) on a monster that is
// already down, and ends at its first update then.
#include "game/monsters/monster_value_controller/monster_value_controller.h"
#include "game/monsters/monster_value_controller/monster_hp_controller.h"
#include "game/monsters/monster_value_controller/monster_max_hp_controller.h"
#include "game/monsters/monster_value_controller/monster_block_controller.h"
#include "game/monsters/monster_value_controller/monster_strength_controller.h"
#include "game/monsters/monster_value_controller/monster_hit_controller.h"
