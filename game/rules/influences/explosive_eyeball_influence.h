#pragma once
// When its hero dies every monster is hit, one after another: "Damage near" in the near ring of the
// arena, "Damage far" elsewhere.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"

class DskExplosiveEyeballInfluence : public DskInfluenceInstanceBase, public IOnCharacterDeathInfluence {
  VYR_DECLARE_CLASS(DskExplosiveEyeballInfluence)
 public:
  static constexpr uint32_t kHitGapMs = 250;
  static constexpr uint32_t kMonsterHitSwoosh = 14;

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCharacterDeath(DskDungeon* arena, DskCharacterObj* hero) override;
};
