#pragma once
// Base of the influences that fire when a hit was soaked by block and the hero still has block left.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"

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
