/*
 * Registers the abstract battle-start feature; subclasses supply what Execute does.
 */
#include "game/rules/monsters/monster_feature_on_battle_start.h"

VYR_CLASS(DskMonsterFeatureOnBattleStart, DskMonsterFeatureBase)
