#pragma once
// The composite nodes of a monster's behaviour tree: do something once, walk a rotation, try
// alternatives in order, draw one by weight, or branch on a condition. They are never performed
// themselves: their GetMonsterAction answers a leaf of their subtree or null. What they remember
// between turns lives in the monster's sequence counters, so one tree serves every monster of a
// class.
#include "game/monsters/monster_functional_action_base/monster_intent_list_action.h"
#include "game/monsters/monster_functional_action_base/monster_functional_action_base.h"
#include "game/monsters/monster_functional_action_base/monster_action_once.h"
#include "game/monsters/monster_functional_action_base/monster_action_sequence.h"
#include "game/monsters/monster_functional_action_base/monster_action_group.h"
#include "game/monsters/monster_functional_action_base/monster_action_random.h"
#include "game/monsters/monster_functional_action_base/monster_action_conditional.h"
