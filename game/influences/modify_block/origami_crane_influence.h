#pragma once
#include <cstdint>

#include "game/content/card_instance.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"
#include "game/influences/modify_block/modify_block_influence.h"

// Gives every living hero block equal to the counter at the end of a heroes' turn in which the
// owner used no card of "Card Type".
class DskOrigamiCraneInfluence : public DskModifyBlockInfluence {
  VYR_DECLARE_CLASS(DskOrigamiCraneInfluence)
 public:
  using DskModifyBlockInfluence::DskModifyBlockInfluence;
  bool ShowsCounter() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void Tick(DskBattleControllerBase* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetExecutionPhase() override { return PHASE_HEROES_TURN_END; }

 private:
  void Grant(int32_t phase, DskBattleControllerBase* controller);
  bool cardTypeUsed_ = false;
};
