#pragma once
// Base of the influences that act while their hero's HP is below "HP percentage threshold" of its
// maximum; lit exactly then.
#include "game/rules/influences/influence_instance_base.h"

class DskOnHPBelowThresholdInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnHPBelowThresholdInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void Tick(IDskRunningBattle* controller) override;
  // HP < floor(maximum HP x threshold), for the linked hero on that board.
  bool IsBelowThreshold(DskDungeon* arena);
};
