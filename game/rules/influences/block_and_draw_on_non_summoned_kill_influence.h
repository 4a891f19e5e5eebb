#pragma once
// Gives its hero block (the influence's counter) and "Draw count" cards when that hero kills a
// monster that was not summoned.
#include <string>
#include <utility>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"

class DskBlockAndDrawOnNonSummonedKillInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskBlockAndDrawOnNonSummonedKillInfluence)
 public:
  explicit DskBlockAndDrawOnNonSummonedKillInfluence(std::string name) : DskInfluenceInstanceBase(std::move(name)) {}
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  // Appends "Draw count" (1).
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context) override;
};
