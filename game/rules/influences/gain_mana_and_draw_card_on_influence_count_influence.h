#pragma once
// Adds "Mana gain" to the hero's turn mana and "Draw count" to its turn draw for every whole step of
// the influences it counts (see DskActOnInfluenceCountInfluence).
#include <cstdint>

#include "game/rules/influences/gain_mana_on_influence_count_influence.h"
#include "game/rules/influences/influence_hooks.h"

class DskGainManaAndDrawCardOnInfluenceCountInfluence : public DskGainManaOnInfluenceCountInfluence,
                                                        public IModifyBeginTurnDrawInfluence {
  VYR_DECLARE_CLASS(DskGainManaAndDrawCardOnInfluenceCountInfluence)
 public:
  using DskGainManaOnInfluenceCountInfluence::DskGainManaOnInfluenceCountInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ModifyTurnDraw(DskCharacterObj* hero, int32_t count) override;
};
