#pragma once
// The base of the influences that grant their hero block once in an execution phase (its kinds and
// the other block influences each have a header of their own in this folder), and what the block
// influences share: the card type they read and the check of a use request of that type.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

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

namespace DskModifyBlockInfluenceShared {

constexpr const char* kCardType = "Card Type";

// A use request of the linked hero with a card of the class's "Card Type".
bool IsTypedUseRequest(Vyr::VyrEvent* event, DskInfluenceInstanceBase* influence);

}  // namespace DskModifyBlockInfluenceShared
