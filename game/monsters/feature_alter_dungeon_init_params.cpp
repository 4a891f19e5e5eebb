/*
 * Registers the feature class with the engine's type system under DskMonsterFeatureBase, without a
 * default factory.
 */
#include "game/monsters/feature_alter_dungeon_init_params.h"

VYR_IMPLEMENT_CLASS(DskMonsterFeatureAlterDungeonInitParams, "DskMonsterFeatureAlterDungeonInitParams", nullptr,
                    nullptr, nullptr, nullptr,
                    VYR_BASE(DskMonsterFeatureAlterDungeonInitParams, DskMonsterFeatureBase))
