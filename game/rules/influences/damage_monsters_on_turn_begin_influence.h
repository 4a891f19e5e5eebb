#pragma once
// Hits "Count" monsters for "Damage": the nearest or furthest from the arena centre, or random ones,
// optionally only in the linked hero's sector.
#include <cstdint>

#include "game/rules/influences/modify_monsters_on_turn_begin_influence.h"

class DskDamageMonstersOnTurnBeginInfluence : public DskModifyMonstersOnTurnBeginInfluence {
  VYR_DECLARE_CLASS(DskDamageMonstersOnTurnBeginInfluence)
 public:
  static constexpr uint32_t kSwoosh = 1;
  using DskModifyMonstersOnTurnBeginInfluence::DskModifyMonstersOnTurnBeginInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void Execute(DskDungeon* arena) override;
  void SelectTargets(DskDungeon* arena) override;
};
