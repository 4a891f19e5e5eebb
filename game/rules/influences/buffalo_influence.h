#pragma once
// A kill of a monster that was not summoned, or an activation, adds "screws" and "crystals" to its
// hero, each while the hero holds fewer than its threshold.
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"

class DskBuffaloInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence, public ICardActivable {
  VYR_DECLARE_CLASS(DskBuffaloInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context) override;
  void Activate(DskCardContext context) override;

 private:
  void Grant(DskDungeon* arena, DskCharacterObj* hero);
};
