#pragma once
// Grants block at the end of a heroes' turn in which the hero used no card of "Card Type".
#include <cstdint>
#include <optional>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/modify_block_influence.h"

class DskTiltedCairnInfluence : public DskModifyBlockInfluence {
  VYR_DECLARE_CLASS(DskTiltedCairnInfluence)
 public:
  using DskModifyBlockInfluence::DskModifyBlockInfluence;
  bool ShowsCounter() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  std::optional<int32_t> GetBlockChange(const DskInfluenceExecution& execution) override;
  int32_t GetExecutionPhase() override { return PHASE_HEROES_TURN_END; }
  bool IsCardTypeUsed() const { return cardTypeUsed_; }

 private:
  bool cardTypeUsed_ = true;
};
