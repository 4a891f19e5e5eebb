#pragma once
// Gives every living hero block equal to the counter at the end of a heroes' turn in which the
// owner used no card of "Card Type".
#include <cstdint>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/modify_block_influence.h"

class DskOrigamiCraneInfluence : public DskModifyBlockInfluence {
  VYR_DECLARE_CLASS(DskOrigamiCraneInfluence)
 public:
  using DskModifyBlockInfluence::DskModifyBlockInfluence;
  bool ShowsCounter() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetExecutionPhase() override { return PHASE_HEROES_TURN_END; }

 private:
  void Grant(int32_t phase, IDskRunningBattle* controller);
  bool cardTypeUsed_ = false;
};
