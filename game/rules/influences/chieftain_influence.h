/*
 * Declares an influence that joins the inherited monster-strength behaviour with the damage hook.
 * Between phases it keeps the flags that decide whether the buff is given, and IsHurt exposes the
 * current one.
 */
#pragma once
// Belongs to a monster: at the end of each monsters' turn in which its monster was not hurt, every
// monster grows stronger by the counter.
#include <cstdint>

#include "game/rules/influences/increase_monsters_strength_influence.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

class DskChieftainInfluence : public DskIncreaseMonstersStrengthInfluence, public IOnMonsterDamageInfluence {
  VYR_DECLARE_CLASS(DskChieftainInfluence)
 public:
  using DskIncreaseMonstersStrengthInfluence::DskIncreaseMonstersStrengthInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterDamaged(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* source, int32_t damage,
                        int32_t secondAmount, uint32_t flags) override;
  // Leaves the flags alone; OnMonsterDamaged is the hook that sets them.
  void OnCardDamagesMonster(DskCharacterObj*, DskMonsterObj*, DskCardContext, int32_t) override {}
  bool IsHurt() const { return hurt_; }

 private:
  // hurt_ withholds the coming buff, while hurtLate_ holds a later hit until the next turn start.
  bool hurt_ = false, hurtLate_ = false;
  // Phase of the latest BeginExecute. The damage hook receives no phase, so it relies on this to
  // choose a flag.
  int32_t lastPhase_ = -1;
};
