#pragma once
// Changes the mark at the start of the heroes' turn, or at the end of the round with "At end round".
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskModifyMarkAtTurnBeginInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskModifyMarkAtTurnBeginInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  // Whether the influence acted.
  virtual bool ModifyMark(DskDungeon* arena) = 0;
  // The phase the influence acts in.
  int32_t ActingPhase() const;
  std::string MarkName() const;

 protected:
  // Adds this counter's stacks to the living marked monster's mark; false without one.
  bool IncrementMark(DskDungeon* arena, DskInfluenceInstanceBase** found = nullptr);
};
