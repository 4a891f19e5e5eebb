#pragma once
// Base of the influences that make monsters stronger.
#include <cstdint>

#include "game/rules/influences/influence_instance_base.h"

class DskIncreaseMonstersStrengthInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskIncreaseMonstersStrengthInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;

 protected:
  // Queues a strength change on every living monster this peer decides for, after its queued
  // controllers; answers how many were changed.
  static int32_t BuffLivingMonsters(DskDungeon* arena, int32_t change, bool showEffect);
};
