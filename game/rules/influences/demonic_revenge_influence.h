#pragma once
// While monsters remain, a kill by a hero of this machine discards counter random cards of its hand.
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"

class DskDemonicRevengeInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskDemonicRevengeInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return GetCounter() > 1; }
  bool IsGlobal() override { return true; }
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context) override;
};
