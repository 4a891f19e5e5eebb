#pragma once
// A cap on the attacks of the monsters that threaten most, the exhaust of a card that killed a
// monster of chosen kinds, and extra turn draws for the hero's "crystals".
#include <cstdint>
#include <vector>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

// Caps the attack damage of the counter monsters predicted to hit hardest. The choice is remade every
// frame of the heroes' turn and kept through the monsters' turn.
class DskLimitHighestMonsterDamageInfluence : public DskInfluenceInstanceBase, public IMonsterDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskLimitHighestMonsterDamageInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void Tick(IDskRunningBattle* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int16_t ModifyMonsterDamage(DskMonsterObj* attacker, DskCharacterObj* target, int16_t damage) override;
  // Chooses the capped monsters again on the arena.
  void RefreshCappedMonsters(DskDungeon* arena);
  const std::vector<uint32_t>& GetCappedMonsters() const { return capped_; }

 private:
  std::vector<uint32_t> capped_;
  bool refreshing_ = true;
};

// Exhausts the card that killed a monster of the flagged kinds, unless it was the last monster.
class DskNonchalantInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskNonchalantInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context) override;
  // Whether a kill of that monster counts: the floor-12 boss, other bosses, or common monsters.
  bool Qualifies(DskMonsterObj* monster) const;
};

// Adds counter cards per "crystals" counter of the hero to the next turn draw, for the hero ("Add to
// self") and the other heroes ("Add to others").
class DskFeederBeltInfluence : public DskInfluenceInstanceBase, public IModifyBeginTurnDrawInfluence {
  VYR_DECLARE_CLASS(DskFeederBeltInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ModifyTurnDraw(DskCharacterObj* hero, int32_t count) override;
  int32_t GetExtraDraw() const { return extraDraw_; }

 private:
  int32_t extraDraw_ = 0;
};
