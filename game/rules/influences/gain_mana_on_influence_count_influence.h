#pragma once
// Adds "Mana gain" to the hero's turn mana for every whole step of the influences it counts (see
// DskActOnInfluenceCountInfluence).
#include <cstdint>

#include "game/rules/influences/act_on_influence_count_influence.h"
#include "game/rules/influences/influence_hooks.h"

class DskGainManaOnInfluenceCountInfluence : public DskActOnInfluenceCountInfluence, public IModifyManaInfluence {
  VYR_DECLARE_CLASS(DskGainManaOnInfluenceCountInfluence)
 public:
  using DskActOnInfluenceCountInfluence::DskActOnInfluenceCountInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) override;
};
