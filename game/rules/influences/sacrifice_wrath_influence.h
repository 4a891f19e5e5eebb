#pragma once
// A bleed in kind (kind tests for the bleed find it, and its strike shows in the forecast), but it
// strikes only once, at the end of the heroes' turn when the patience is at 1 or gone.
#include "game/rules/influences/bleed_influence.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskSacrificeWrathInfluence : public DskBleedInfluence {
  VYR_DECLARE_CLASS(DskSacrificeWrathInfluence)
 public:
  using DskBleedInfluence::DskBleedInfluence;
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  DskPredictedDamage ModifyIncomingDamage(DskDungeon* arena, DskCharacterObj* hero,
                                          const DskPredictedDamage& predicted) override;
  // Strikes a living owner, then ends the patience and itself.
  void StrikeHero(const DskInfluenceExecution& execution) override;
  // Whether the owner's patience is gone or at 1 or below.
  bool IsPatienceOver(IDskRunningBattle* controller);

 private:
  DskInfluenceInstanceBase* FindPatience(DskDungeon* arena);
  bool IsPatienceOver(DskDungeon* arena);
};
