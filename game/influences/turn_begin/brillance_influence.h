#pragma once
#include "game/influences/contraption_base.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/turn_begin/modify_monsters_on_turn_begin_influence.h"

// Stuns up to "Stunned count" random monsters about to attack and hits every monster that cannot be
// stunned through its block for "Damage".
class DskBrillanceInfluence : public DskModifyMonstersOnTurnBeginInfluence {
  VYR_DECLARE_CLASS(DskBrillanceInfluence)
 public:
  using DskModifyMonstersOnTurnBeginInfluence::DskModifyMonstersOnTurnBeginInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void Execute(DskDungeon* arena) override;
  void SelectTargets(DskDungeon* arena) override;
};
