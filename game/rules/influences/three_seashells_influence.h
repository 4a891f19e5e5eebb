#pragma once
// Each HP its hero loses heals every other living hero by "Heal multiplier" of it.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"

class DskThreeSeashellsInfluence : public DskInfluenceInstanceBase, public IOnCharacterDamageInfluence {
  VYR_DECLARE_CLASS(DskThreeSeashellsInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCharacterDamaged(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                          int32_t absorbedByBlock) override;
};
