#pragma once
// A hero at or below "Threshold percentage" of its maximum HP at victory is healed by "Heal
// percentage" of it; lit while the hero is that low.
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"

class DskTinyAnchorInfluence : public DskInfluenceInstanceBase, public IOnVictoryInfluence {
  VYR_DECLARE_CLASS(DskTinyAnchorInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void Tick(IDskRunningBattle* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnVictory(DskDungeon* arena) override;

 private:
  // The owner when it is a living hero low enough to be healed.
  DskCharacterObj* LowOwner(DskDungeon* arena);
};
