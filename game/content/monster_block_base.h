#pragma once
// The blocks a monster class describes its behaviour with: intents (actions, which may chain or hold
// further actions), passive features and the actions run when the monster is damaged. Every block
// has a number unique within its monster class and a range of the monster's sequence counters.
// Concrete actions and features, and how the battle runs them, live with the monsters.
#include "game/content/monster_block_base/monster_block_base.h"
#include "game/content/monster_block_base/monster_intent_base.h"
#include "game/content/monster_block_base/monster_feature_base.h"
#include "game/content/monster_block_base/monster_feature_on_damage_action.h"
#include "game/content/monster_block_base/monster_action_base.h"
