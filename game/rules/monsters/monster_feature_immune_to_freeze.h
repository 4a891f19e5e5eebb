#pragma once
// The feature that makes a monster immune to freezing while its operand holds (always without one).
#include "game/rules/monsters/monster_feature_immune.h"

class DskMonsterFeatureImmuneToFreeze : public DskMonsterFeatureImmune {
  VYR_DECLARE_CLASS(DskMonsterFeatureImmuneToFreeze)
 public:
  using DskMonsterFeatureImmune::DskMonsterFeatureImmune;
  void CollectResources(DskResourceList&) override {}
};
