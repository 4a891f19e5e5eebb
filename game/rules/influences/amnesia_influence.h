#pragma once
// Forbids its hero rune cards while an amnesia card lies in the hero's piles, and tells its parents
// when that may have changed, so the hand is checked again.
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskAmnesiaInfluence : public DskInfluenceInstanceBase, public ICantBePlayedInfluence {
  VYR_DECLARE_CLASS(DskAmnesiaInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  bool IsShownInBar() override { return false; }
  // Ends once the amnesia card has left all of the owner's piles.
  bool ShouldBeRemoved(DskDungeon* arena) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool CanBePlayed(DskCardContext context) override;
  bool IsAllowed() const { return allowed_; }

 private:
  bool allowed_ = false;
};
