#pragma once
// Stuns up to "Stunned count" random monsters about to attack and hits every monster that cannot be
// stunned through its block for "Damage".
#include "game/rules/influences/modify_monsters_on_turn_begin_influence.h"

class DskBrillanceInfluence : public DskModifyMonstersOnTurnBeginInfluence {
  VYR_DECLARE_CLASS(DskBrillanceInfluence)
 public:
  using DskModifyMonstersOnTurnBeginInfluence::DskModifyMonstersOnTurnBeginInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void Execute(DskDungeon* arena) override;
  void SelectTargets(DskDungeon* arena) override;
};
