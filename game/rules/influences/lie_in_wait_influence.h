/*
 * BeginExecute runs the check and leaves its outcome in one flag for EncodeExecution, while
 * DecodeExecution works from the byte in the stream.
 */
#pragma once
// Ending the heroes' turn with unspent mana gives the hero "Influence name" (stamina) with this
// influence's counter.
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskLieInWaitInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskLieInWaitInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void TryAddingStamina(DskDungeon* arena, DskCharacterObj* hero);

 private:
  // Set only once the mana check in TryAddingStamina has passed; both stream methods clear it, so
  // one firing is written at most once.
  bool fired_ = false;
};
