#pragma once
#include <cstdint>

#include "game/influences/area/area_contraption.h"
#include "game/influences/contraption_base.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/turn_begin/modify_monsters_on_turn_begin_influence.h"

// Chooses the "Monster count" monsters nearest the arena centre and hits every monster in a cone
// from the centre towards each of them.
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
