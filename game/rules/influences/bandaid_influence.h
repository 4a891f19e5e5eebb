/*
 * Declares an influence that joins the counter-based instance class with the victory hook.
 */
#pragma once
// Heals its hero by the counter after a won battle.
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"

class DskBandaidInfluence : public DskInfluenceInstanceBase, public IOnVictoryInfluence {
  VYR_DECLARE_CLASS(DskBandaidInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  // Passes straight on to Heal, which is public and so can also run without a victory.
  void OnVictory(DskDungeon* arena) override { Heal(arena); }
  void Heal(DskDungeon* arena);
};
