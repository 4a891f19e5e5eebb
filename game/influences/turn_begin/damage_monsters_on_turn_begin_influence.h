#pragma once
#include <cstdint>

#include "game/influences/contraption_base.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/turn_begin/modify_monsters_on_turn_begin_influence.h"

// Hits "Count" monsters for "Damage": the nearest or furthest from the arena centre, or random ones,
// optionally only in the linked hero's sector.
class DskDamageMonstersOnTurnBeginInfluence : public DskModifyMonstersOnTurnBeginInfluence {
  VYR_DECLARE_CLASS(DskDamageMonstersOnTurnBeginInfluence)
 public:
  static constexpr uint32_t kSwoosh = 1;
  using DskModifyMonstersOnTurnBeginInfluence::DskModifyMonstersOnTurnBeginInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void Execute(DskDungeon* arena) override;
  void SelectTargets(DskDungeon* arena) override;
};
