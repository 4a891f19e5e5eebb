#pragma once
// Abstract intermediate bases of concrete influences. Neither is ever created by name; they exist so
// that their families share code and the registry knows them.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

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

// Base of the influences that fire when a hit was soaked by block and the hero still has block left.
class DskOnBlockLeftInfluence : public DskInfluenceInstanceBase, public IOnCharacterDamageInfluence {
  VYR_DECLARE_CLASS(DskOnBlockLeftInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;

  // Passes a hit on its own hero to OnBlockLeft when block absorbed part of it and some is left.
  void OnCharacterDamaged(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                          int32_t absorbedByBlock) override;
  virtual void OnBlockLeft(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                           int32_t absorbedByBlock) = 0;
};
