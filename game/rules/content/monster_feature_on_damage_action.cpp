/*
 * Registers the root of the damage actions under its block base.
 */
#include "game/rules/content/monster_feature_on_damage_action.h"

VYR_CLASS(DskMonsterFeatureOnDamageAction, DskMonsterBlockBase)
