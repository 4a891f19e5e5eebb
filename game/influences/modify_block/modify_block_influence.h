#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "game/content/card_instance.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// Grants "Change" x counter block to its hero at the start of the heroes' turn; ends at counter 0.
class DskModifyBlockInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskModifyBlockInfluence)
 public:
  // Until an execution sets the presentation time, a step waits a second.
  explicit DskModifyBlockInfluence(std::string name) : DskInfluenceInstanceBase(std::move(name)) {
    presentationTimer_.Set(1.0f);
  }
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  // The block to grant now, or none.
  virtual std::optional<int32_t> GetBlockChange(const DskInfluenceExecution& execution);
  // The phase in which block is granted.
  virtual int32_t GetExecutionPhase() { return PHASE_TURN_START; }
};
