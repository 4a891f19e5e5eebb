/*
 * Declares an influence that puts three modifier hooks, for cards drawn, mana and HP cost, on top
 * of the HP threshold base class. Each hook takes a number and returns the one to use instead.
 */
#pragma once
// Below the threshold its hero draws and gets more at the turn start and pays less HP for cards.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/on_hp_below_threshold_influence.h"

class DskBalancingOnEdgeInfluence : public DskOnHPBelowThresholdInfluence,
                                    public IModifyBeginTurnDrawInfluence,
                                    public IModifyHPLossCostInfluence,
                                    public IModifyManaInfluence {
  VYR_DECLARE_CLASS(DskBalancingOnEdgeInfluence)
 public:
  using DskOnHPBelowThresholdInfluence::DskOnHPBelowThresholdInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  // Gets no arena, unlike ModifyTurnMana, so a body that calls Applies has to obtain one itself.
  int32_t ModifyTurnDraw(DskCharacterObj* hero, int32_t count) override;
  int32_t ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) override;
  // Cost and result are 16 bits wide, so nothing above 32767 fits.
  int16_t ModifyHPLossCost(DskCardContext context, int16_t cost) override;

 private:
  bool Applies(DskDungeon* arena, DskCharacterObj* hero);
};
