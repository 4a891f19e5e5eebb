/*
 * Registers the stun immunity as a concrete class that streams can build by its factories; storing
 * and checking the operand is left to DskMonsterFeatureImmune.
 */
#include "game/rules/monsters/monster_feature_immune_to_stun.h"

#include "game/rules/monsters/monster_features.h"

using namespace DskMonsterFeaturesShared;

VYR_IMPLEMENT_CLASS(DskMonsterFeatureImmuneToStun, "DskMonsterFeatureImmuneToStun",
                    &Vyr::NamedFactoryOf<DskMonsterFeatureImmuneToStun>,
                    &Vyr::DefaultFactoryOf<DskMonsterFeatureImmuneToStun>, nullptr, &RegisterImmunity,
                    VYR_BASE(DskMonsterFeatureImmuneToStun, DskMonsterFeatureImmune))
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureImmuneToStun)
