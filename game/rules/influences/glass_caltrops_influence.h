#pragma once
// At every end of the monsters' turn the owner hero's block turns into damage split over the
// monsters, and the hero loses that block.
#include <cstdint>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/split_damage_influence.h"

class DskGlassCaltropsInfluence : public DskSplitDamageInfluence {
  VYR_DECLARE_CLASS(DskGlassCaltropsInfluence)
 public:
  using DskSplitDamageInfluence::DskSplitDamageInfluence;

  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  int16_t GetTotalDamage(DskDungeon* arena) override;
  int32_t GetExecutionPhase() override { return PHASE_MONSTERS_TURN_END; }
};
