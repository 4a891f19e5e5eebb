#pragma once
// Controllers whose effect reaches past the monster they run on: the spark summon brings new
// monsters onto the board, the influence controller hands its targets to the action that applies an
// influence, and the devour controller shows the eaten monsters flying into the eater.
#include "game/monsters/monster_summon_controllers/monster_spark_summon_controller.h"
#include "game/monsters/monster_summon_controllers/monster_influence_controller.h"
#include "game/monsters/monster_summon_controllers/monster_devour_controller.h"
