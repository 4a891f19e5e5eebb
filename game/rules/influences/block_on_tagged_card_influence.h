/*
 * Declares a counter-based influence in which ProcessEvent screens each card with MatchesTags and
 * GiveBlock pays out what GetBlockAmount works out.
 */
#pragma once
// Block for every played (and with "Include discard", discarded) card that carries the "Tags".
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskCardClass;

class DskBlockOnTaggedCardInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskBlockOnTaggedCardInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void SetCounter(int32_t value) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // False for a null card; otherwise the answer depends on the tag list and on whether one tag is
  // enough.
  bool MatchesTags(const DskCardClass* card) const;
  int32_t GetBlockAmount() const;

 private:
  // Both calls in ProcessEvent pass a hero already checked for null.
  void GiveBlock(DskCharacterObj* hero);
  int32_t lastPhase_ = 0;
};
