#pragma once
// Every mana gain of its hero yields nothing until the end of the heroes' turn; losses and other
// values pass.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskCantGetManaInfluence : public DskInfluenceInstanceBase, public ICardParamValueModifierInfluence {
  VYR_DECLARE_CLASS(DskCantGetManaInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  int32_t GetModifiedParamValue(DskCardContext context, uint8_t kind, EmwDungObj* receiver, int32_t value) override;
};
