/*
 * Declares a per-hero influence in which BeginExecute decides and queues the block, ExecuteStep
 * waits out the show and DecodeExecution repeats the show without queueing block.
 */
#pragma once
// Mana left at the end of the heroes' turn becomes block, "Block multiplier" per point.
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskUnripeBananaInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskUnripeBananaInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool ExecuteStep(const DskInfluenceStep& step) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

 private:
  bool Acts(const DskInfluenceExecution& execution);
  // Rewritten by each BeginExecute and read by ExecuteStep, so an earlier phase's answer cannot
  // leak into a later one.
  bool acting_ = false;
};
