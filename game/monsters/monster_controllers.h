#pragma once
// The controllers that change what a monster is rather than its numbers: it escapes, shows up,
// chooses its next intent, dies or waits. Queued like every controller, so the change plays in
// order with the animations before it. Their timed lengths follow the monster turn's speed.
#include "game/monsters/monster_controllers/monster_controllers_shared.h"
#include "game/monsters/monster_controllers/monster_wait_controller.h"
#include "game/monsters/monster_controllers/monster_escape_controller.h"
#include "game/monsters/monster_controllers/monster_appear_controller.h"
#include "game/monsters/monster_controllers/monster_choose_intent_controller.h"
#include "game/monsters/monster_controllers/monster_death_controller.h"

class DskMonsterClass;

class DskMonsterObj;
