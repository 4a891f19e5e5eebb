/*
 * Converts unspent mana within the execution of a turn phase. An execution is entered through
 * BeginExecute, or through DecodeExecution when it comes from a stream, and ExecuteStep handles
 * its steps. With 2 mana left and a multiplier of 3 the block is 6.
 */
#pragma once
#include <cstdint>

#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// Mana left at the end of the heroes' turn becomes block, "Block multiplier" per point.
class DskUnripeBananaInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskUnripeBananaInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void BeginExecute(int32_t phase, DskBattleControllerBase* controller, uint32_t linkedCharacterId) override;
  bool ExecuteStep(const DskInfluenceStep& step) override;
  void DecodeExecution(Vyr::File* stream, int32_t phase, DskBattleControllerBase* controller,
                       uint32_t linkedCharacterId) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

 private:
  // Takes the same phase, controller and character id that both entry points receive, so either
  // can ask it.
  bool Acts(int32_t phase, DskBattleControllerBase* controller, uint32_t linkedCharacterId);
  // Lives on the instance, so it outlasts a single call; false until something sets it.
  bool acting_ = false;
};
