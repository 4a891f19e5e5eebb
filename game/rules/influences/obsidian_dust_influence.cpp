/*
 * Adds flat damage to the owner's matching cards against monsters, for as many rounds as the
 * counter holds. The counter falls by one at each end of the monsters' turn, and the influence
 * becomes removable once it reaches zero.
 */
#include "game/rules/influences/obsidian_dust_influence.h"

#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;
using namespace DskCardBonusInfluenceBaseShared;

VYR_CLASS(DskObsidianDustInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)

void DskObsidianDustInfluence::SetCounter(int32_t value) {
  // The comparison must come before the base call, which stores the new value and would hide the
  // change.
  if (value != GetCounter()) NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskObsidianDustInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskObsidianDustInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_MONSTERS_TURN_END) return;
  presentationTimer_.Set(kPresentationTime);
  // Uses this class's SetCounter, so the countdown is also announced as a use: 3 becomes 2 with a
  // notice.
  SetCounter(GetCounter() - 1);
}

int32_t DskObsidianDustInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target,
                                                             int32_t damage) {
  // Returns the full damage, not just the bonus, so a card that does not match must hand back its
  // input. With the fallback bonus of 1, a matching hit of 6 becomes 7.
  if (!IsOwnersCardOnMonster(context, target) || !MatchesTagFilter(context)) return damage;
  return damage + GetParamInt(kExtraDamage, 1);
}

void DskObsidianDustInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kExtraDamage));
  DeclareParam(influenceClass, new ParamObjectString(kTagFilter));
}
