/*
 * Registers the abstract on-death feature; derived classes supply Execute.
 */
#include "game/rules/monsters/monster_feature_on_death.h"

VYR_CLASS(DskMonsterFeatureOnDeath, DskMonsterFeatureBase)
