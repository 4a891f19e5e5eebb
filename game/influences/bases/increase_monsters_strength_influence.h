#pragma once
#include <cstdint>

#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// Base of the influences that make monsters stronger.
class DskIncreaseMonstersStrengthInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskIncreaseMonstersStrengthInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;

 protected:
  // Queues a strength change on every living monster this peer decides for, after its queued
  // controllers; answers how many were changed.
  static int32_t BuffLivingMonsters(DskDungeon* arena, int32_t change, bool showEffect);
};
