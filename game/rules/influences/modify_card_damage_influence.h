#pragma once
// The base of the influences that raise or multiply the damage of a hero's cards. They add in the
// first pass of the card damage modifiers and multiply in the second, so within one computation every
// addition of every influence comes before any multiplier. The kinds (each has a header of its own
// in this folder) differ in which cards they apply to and in how their counter moves.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskModifyCardDamageInfluence : public DskInfluenceInstanceBase, public ICardDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskModifyCardDamageInfluence)
 public:
  // Seconds the influence shows its work at the end of the heroes' turn.

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;

  // A change counts as a use.
  void SetCounter(int32_t value) override;
  // A number only for a stacking class.
  bool ShowsCounter() override;
  bool IsGlobal() override { return false; }
  // Gone once the counter is 0 or below.
  bool ShouldBeRemoved(DskDungeon* arena) override;
  // At the end of the heroes' turn a modifier that is not "Persistent" ends.
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  // Whether the influence takes part in this card's damage to this target: the linked hero's card,
  // passing the tag filter, on a board object.
  virtual bool AppliesTo(const DskCardContext& context, EmwDungObj* target);
  // + "Additional damage" x counter, and + "Additional damage to frozen" x counter on a frozen target.
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
  // x "Additional damage multiplier", and x "Damage multiplier to frozen" on a frozen target, each
  // only when above 0.
  int32_t GetModifiedDamage_Multiplicative(DskCardContext context, EmwDungObj* target, int32_t damage) override;

 protected:
  // The card passes "Tag filter" when the filter is empty or the card carries one of its tags.
  bool PassesTagFilter(const DskCardContext& context) const;
  bool IsLinkedHero(const DskCardContext& context) const;
  // The card context of a card use request (the card dropped to be used) by the linked hero; null
  // for any other event.
  const DskCardContext* LinkedHeroUseRequest(Vyr::VyrEvent* event) const;
};

namespace DskModifyCardDamageInfluenceShared {

constexpr const char* kAdditional = "Additional damage";

}  // namespace DskModifyCardDamageInfluenceShared
