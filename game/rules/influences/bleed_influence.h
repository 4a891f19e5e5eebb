#pragma once
// Strikes its hero for "Damage" x counter at the end of every heroes' turn and shows that strike in
// the hero's incoming-damage forecast.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskBleedInfluence : public DskInfluenceInstanceBase, public IModifyIncomingDamageInfluence {
  VYR_DECLARE_CLASS(DskBleedInfluence)
 public:
  // The swoosh a self-inflicted hit shows.
  static constexpr uint32_t kSelfHitSwoosh = 12;

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  // The strike runs alike on the executing peer and on the others.
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  DskPredictedDamage ModifyIncomingDamage(DskDungeon* arena, DskCharacterObj* hero,
                                          const DskPredictedDamage& predicted) override;
  // Plays the owner effects and queues the strike on the linked hero where it has authority.
  virtual void StrikeHero(const DskInfluenceExecution& execution);

 protected:
  // "Damage" x counter.
  int64_t StrikeAmount();
  // The strike added to the forecast's extra damage, piercing or plain as "Piercing" says.
  DskPredictedDamage AddToForecast(const DskPredictedDamage& predicted);
};
