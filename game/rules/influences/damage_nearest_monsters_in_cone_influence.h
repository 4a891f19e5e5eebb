#pragma once
// Chooses the "Monster count" monsters nearest the arena centre and hits every monster in a cone
// from the centre towards each of them.
#include <cstdint>

#include "game/rules/influences/area_contraptions.h"
#include "game/rules/influences/modify_monsters_on_turn_begin_influence.h"

class DskDamageNearestMonstersInConeInfluence : public DskModifyMonstersOnTurnBeginInfluence {
  VYR_DECLARE_CLASS(DskDamageNearestMonstersInConeInfluence)
 public:
  static constexpr uint32_t kSwoosh = 9;
  using DskModifyMonstersOnTurnBeginInfluence::DskModifyMonstersOnTurnBeginInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void Execute(DskDungeon* arena) override;
  void SelectTargets(DskDungeon* arena) override;
  // The cone towards the monster of that id; all zero when the id names none.
  DskAreaContraption::Cone GetCone(DskDungeon* arena, uint32_t id) const;

 private:
  void PlaceCone(DskDungeon* arena, const DskAreaContraption::Cone& cone);
};
