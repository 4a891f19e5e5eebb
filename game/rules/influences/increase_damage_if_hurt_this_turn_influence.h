/*
 * Couples a per-turn record of the hero's HP with the additive damage hook, so damage queries
 * depend on state that the turn start and the ticks have prepared.
 */
#pragma once
// After its hero has lost more than "HP threshold" HP in a turn, cards on monsters deal more.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskIncreaseDamageIfHurtThisTurnInfluence : public DskInfluenceInstanceBase,
                                                 public ICardDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskIncreaseDamageIfHurtThisTurnInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  // False when the multiplier is 0 or below, since the counter then adds nothing to damage.
  bool ShowsCounter() override;
  bool IsGlobal() override { return false; }
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
  // The whole bonus is additive, so this hook passes damage through.
  int32_t GetModifiedDamage_Multiplicative(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }
  bool IsHurt() const { return hurt_; }

 private:
  // Set by Tick and cleared only at turn start.
  bool hurt_ = false;
  // HP at turn start, the baseline for both the threshold and the bonus for HP lost this turn.
  int32_t recordedHP_ = 0;
};
