#pragma once
// The base of the influences that add to the damage their owner's cards deal to monsters, in the
// first pass of the card damage modifiers; the second pass leaves the damage alone. The kinds (each
// has a header of its own in this folder) differ in the condition: the target's distance band, the
// card's tags, the skills in the owner's hand, or a turn without a kill.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"

// The shared test and the untouched second pass.
class DskCardBonusInfluenceBase : public DskInfluenceInstanceBase, public ICardDamageModifierInfluence {
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool IsGlobal() override { return false; }
  int32_t GetModifiedDamage_Multiplicative(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }

 protected:
  // The owner's card on a monster.
  bool IsOwnersCardOnMonster(const DskCardContext& context, EmwDungObj* target) const;
  // The monster's distance band around the arena centre: 0 near, 1 far, 2 neither.
  static int DistanceBand(const DskCardContext& context, EmwDungObj* target);
  // Whether one of the card's tags is a word of "Tag filter"; an empty filter matches nothing.
  bool MatchesTagFilter(const DskCardContext& context) const;
};

namespace DskCardBonusInfluenceBaseShared {

constexpr const char* kTagFilter = "Tag filter";
constexpr const char* kExtraDamage = "Extra damage";

}  // namespace DskCardBonusInfluenceBaseShared
