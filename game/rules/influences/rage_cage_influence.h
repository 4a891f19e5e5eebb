#pragma once
// Adds "extra_damage" to the damage its hero's cards deal to anything but heroes; the block a card
// gives its own hero is multiplied by "block_multiplier".
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"

class DskRageCageInfluence : public DskInfluenceInstanceBase,
                             public ICardDamageModifierInfluence,
                             public ICardParamValueModifierInfluence {
  VYR_DECLARE_CLASS(DskRageCageInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
  int32_t GetModifiedDamage_Multiplicative(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }
  int32_t GetModifiedParamValue(DskCardContext context, uint8_t kind, EmwDungObj* receiver, int32_t value) override;
};
