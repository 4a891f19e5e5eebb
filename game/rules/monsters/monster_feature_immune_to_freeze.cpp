/*
 * Registers the freeze immunity as a concrete class with a named and a default factory, so streams
 * can build it; its operand handling is inherited from DskMonsterFeatureImmune.
 */
#include "game/rules/monsters/monster_feature_immune_to_freeze.h"

#include "game/rules/monsters/monster_features.h"

using namespace DskMonsterFeaturesShared;

VYR_IMPLEMENT_CLASS(DskMonsterFeatureImmuneToFreeze, "DskMonsterFeatureImmuneToFreeze",
                    &Vyr::NamedFactoryOf<DskMonsterFeatureImmuneToFreeze>,
                    &Vyr::DefaultFactoryOf<DskMonsterFeatureImmuneToFreeze>, nullptr, &RegisterImmunity,
                    VYR_BASE(DskMonsterFeatureImmuneToFreeze, DskMonsterFeatureImmune))
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureImmuneToFreeze)
