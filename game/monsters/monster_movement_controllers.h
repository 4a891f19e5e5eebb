#pragma once
// A monster changes place in one of three styles: it walks, jumps in an arc, or vanishes and shows
// up at the destination. The move keeps the destination reserved until it ends.
#include "game/monsters/monster_movement_controllers/dungeon_helpers.h"
#include "game/monsters/monster_movement_controllers/monster_move_controller.h"
#include "game/monsters/monster_movement_controllers/monster_walk_controller.h"
#include "game/monsters/monster_movement_controllers/monster_jump_controller.h"
#include "game/monsters/monster_movement_controllers/monster_teleport_controller.h"
