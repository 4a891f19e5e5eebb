#pragma once
// The HP its hero's hits take from monsters, kept in the counter; every full "Damage treshold" of it
// becomes "Influence gain" of the "Influence name" influence.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"

class DskLiftInfluence : public DskInfluenceInstanceBase, public IOnMonsterDamageInfluence {
  VYR_DECLARE_CLASS(DskLiftInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void SetCounter(int32_t value) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterDamaged(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* source, int32_t damage,
                        int32_t secondAmount, uint32_t flags) override;
  void OnCardDamagesMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context,
                            int32_t damage) override;

 private:
  // A threshold below 1 is reported once per influence, not at every hit.
  bool badThresholdLogged_ = false;
};
