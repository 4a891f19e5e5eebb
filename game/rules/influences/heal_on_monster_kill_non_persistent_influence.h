#pragma once
// Heals its hero by "Heal amount" for every kill the hero makes (summoned monsters only with
// "Include summoned"); each monsters' turn end takes one off the counter, and at 0 it leaves.
#include <cstdint>
#include <string>
#include <utility>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskHealOnMonsterKillNonPersistentInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskHealOnMonsterKillNonPersistentInfluence)
 public:
  explicit DskHealOnMonsterKillNonPersistentInfluence(std::string name)
      : DskInfluenceInstanceBase(std::move(name)) {}
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon*) override { return GetCounter() == 0; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context) override;

 private:
  bool Counts(DskMonsterObj* monster);
};
