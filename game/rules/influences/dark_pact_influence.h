#pragma once
// Counts down at every end of the monsters' turn; at 0 every monster takes "MaxHP multiplier" of its
// hero's maximum HP, the hero the same three seconds later.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskDarkPactInfluence : public DskInfluenceInstanceBase, public IModifyIncomingDamageInfluence {
  VYR_DECLARE_CLASS(DskDarkPactInfluence)
 public:
  static constexpr const char* kProjectileEffect = "effects\\dark_pact_fx.vyr";
  // Seconds between the monsters' hits and the hero's.
  static constexpr uint32_t kHeroHitDelayMs = 3000;
  static constexpr float kDimSeconds = 3.0f;
  // Seconds the explosion holds the phase.
  static constexpr float kPresentationSeconds = 4.0f;

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
  // Once exploded, gone when its presentation is nearly over.
  bool ShouldBeRemoved(DskDungeon* arena) override;
  // Highlighted while the next monster turn end sets it off.
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool ExecuteStep(const DskInfluenceStep& step) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  DskPredictedDamage ModifyIncomingDamage(DskDungeon* arena, DskCharacterObj* hero,
                                          const DskPredictedDamage& predicted) override;
  // Sends the projectiles, queues the hits and dims the light; the seconds the phase waits.
  float Explode(IDskRunningBattle* controller);

 private:
  // The hero's maximum HP x "MaxHP multiplier"; 0 without the hero.
  int64_t PactDamage(DskCharacterObj* hero) const;
};
