#pragma once
// Chooses "Monster count" random monsters and hits every monster within "Radius type" of each.
#include <cstdint>

#include "game/rules/influences/modify_monsters_on_turn_begin_influence.h"

class DskDamageMonstersWithRadiusInfluence : public DskModifyMonstersOnTurnBeginInfluence {
  VYR_DECLARE_CLASS(DskDamageMonstersWithRadiusInfluence)
 public:
  static constexpr uint32_t kSwoosh = 5;
  using DskModifyMonstersOnTurnBeginInfluence::DskModifyMonstersOnTurnBeginInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void Execute(DskDungeon* arena) override;
  void SelectTargets(DskDungeon* arena) override;
  // The size of "Radius type".
  float GetRadius() const;

 private:
  void PlaceCircle(DskDungeon* arena, float x, float y, float radius);
};
