/*
 * Declares an influence bound to one character, with a visible counter, that takes part in card
 * value calculation through its second base class.
 */
#pragma once
// The block a hero's own cards give that hero is 0; lasts `counter` monster turns.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskCantBlockInfluence : public DskInfluenceInstanceBase, public ICardParamValueModifierInfluence {
  VYR_DECLARE_CLASS(DskCantBlockInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  // Reports a use when the value differs from the current counter, then stores it.
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // Returns the value to use instead of the one passed in; values it does not concern come back
  // unchanged.
  int32_t GetModifiedParamValue(DskCardContext context, uint8_t kind, EmwDungObj* receiver, int32_t value) override;
};
