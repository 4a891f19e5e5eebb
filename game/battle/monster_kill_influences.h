#pragma once
// Influences that reward the hero who killed a monster.
#include <string>

#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// Gives its hero block (the influence's counter) and "Draw count" cards when that hero kills a
// monster that was not summoned.
class DskBlockAndDrawOnNonSummondKillInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskBlockAndDrawOnNonSummondKillInfluence)
 public:
  explicit DskBlockAndDrawOnNonSummondKillInfluence(std::string name) : DskInfluenceInstanceBase(std::move(name)) {}
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  // Appends "Draw count" (1).
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context) override;
};

// The registered, non-persistent variant of the heal-on-kill influence; its healing belongs to the
// influence code.
class DskHealOnMonsterKillNonPersistentInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskHealOnMonsterKillNonPersistentInfluence)
 public:
  explicit DskHealOnMonsterKillNonPersistentInfluence(std::string name)
      : DskInfluenceInstanceBase(std::move(name)) {}
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void OnMonsterKilled(DskDungeon*, DskMonsterObj*, EmwDungObj*, DskCardContextCache*) override {}
  void OnCardKillsMonster(DskCharacterObj*, DskMonsterObj*, DskCardContext) override {}
};
