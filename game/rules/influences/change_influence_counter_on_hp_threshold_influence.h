#pragma once
// Below the threshold at the turn start or the heroes' turn end, another influence of the hero grows
// by "Influence change multiplier" x counter.
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/on_hp_below_threshold_influence.h"

class DskChangeInfluenceCounterOnHpThresholdInfluence : public DskOnHPBelowThresholdInfluence {
  VYR_DECLARE_CLASS(DskChangeInfluenceCounterOnHpThresholdInfluence)
 public:
  using DskOnHPBelowThresholdInfluence::DskOnHPBelowThresholdInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;

 private:
  bool fired_ = false;
};
