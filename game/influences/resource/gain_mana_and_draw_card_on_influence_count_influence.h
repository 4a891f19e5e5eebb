/*
 * Lets one inherited step count feed two bonuses: mana through the parent's ModifyTurnMana and
 * cards through the draw hook added here.
 */
#pragma once
#include <cstdint>

#include "engine/core/object.h"
#include "game/influences/contraption_base.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"
#include "game/influences/resource/gain_mana_on_influence_count_influence.h"

// Also turn draw + steps x "Draw count".
class DskGainManaAndDrawCardOnInfluenceCountInfluence : public DskGainManaOnInfluenceCountInfluence,
                                                        public IModifyBeginTurnDrawInfluence {
  VYR_DECLARE_CLASS(DskGainManaAndDrawCardOnInfluenceCountInfluence)
 public:
  using DskGainManaOnInfluenceCountInfluence::DskGainManaOnInfluenceCountInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // Returns the new draw count; a draw of 5 with 2 steps and a "Draw count" of 1 gives 5 + 2 x 1 =
  // 7.
  int32_t ModifyTurnDraw(DskCharacterObj* hero, int32_t count) override;
};
