#pragma once
// Features that give a monster actions outside its intent (at battle start, ahead of each of its
// turns, in answer to a hit it survives) and the feature that buffs it when its attack hurts a hero.
#include "game/monsters/monster_battle_features/monster_feature_on_battle_start_push_action.h"
#include "game/monsters/monster_battle_features/monster_feature_push_action.h"
#include "game/monsters/monster_battle_features/monster_feature_on_damage_perform_action.h"
#include "game/monsters/monster_battle_features/monster_feature_on_damage_return_damage.h"
#include "game/monsters/monster_battle_features/monster_feature_on_damage.h"
#include "game/monsters/monster_battle_features/monster_feature_buff_on_hit.h"
