#pragma once
// The feature that makes a monster immune to stuns while its operand holds (always without one).
#include "game/rules/monsters/monster_feature_immune.h"

class DskMonsterFeatureImmuneToStun : public DskMonsterFeatureImmune {
  VYR_DECLARE_CLASS(DskMonsterFeatureImmuneToStun)
 public:
  using DskMonsterFeatureImmune::DskMonsterFeatureImmune;
  void CollectResources(DskResourceList&) override {}
};
