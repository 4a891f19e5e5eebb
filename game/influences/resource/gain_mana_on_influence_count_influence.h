/*
 * Turns the step count of its base into extra mana through the turn mana hook; derived classes can
 * hang further bonuses on the same steps.
 */
#pragma once
#include <cstdint>

#include "engine/core/object.h"
#include "game/influences/contraption_base.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"
#include "game/influences/resource/act_on_influence_count_influence.h"

// Turn mana + steps x "Mana gain".
class DskGainManaOnInfluenceCountInfluence : public DskActOnInfluenceCountInfluence, public IModifyManaInfluence {
  VYR_DECLARE_CLASS(DskGainManaOnInfluenceCountInfluence)
 public:
  using DskActOnInfluenceCountInfluence::DskActOnInfluenceCountInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // The result is the changed amount: 3 mana with 2 steps and a "Mana gain" of 1 gives 3 + 2 x 1 =
  // 5.
  int32_t ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) override;
};
