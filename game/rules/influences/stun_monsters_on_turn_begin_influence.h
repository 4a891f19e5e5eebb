#pragma once
// Stuns "Count" random monsters (those about to attack, with "With attack intent"); one that cannot
// be stunned takes "Damage" instead when it is above 0.
#include "game/rules/influences/modify_monsters_on_turn_begin_influence.h"

class DskStunMonstersOnTurnBeginInfluence : public DskModifyMonstersOnTurnBeginInfluence {
  VYR_DECLARE_CLASS(DskStunMonstersOnTurnBeginInfluence)
 public:
  using DskModifyMonstersOnTurnBeginInfluence::DskModifyMonstersOnTurnBeginInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void Execute(DskDungeon* arena) override;
  void SelectTargets(DskDungeon* arena) override;
};
