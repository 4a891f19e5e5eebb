/*
 * Raises card damage depending on how far away the target stands. GetModifiedDamage_Additive
 * checks owner, tag and distance band for each card, while BeginExecute takes one off the counter
 * at the end of the monsters' turn until ShouldBeRemoved sees 0. The counter measures duration
 * only and does not scale the bonus.
 */
#include "game/rules/influences/eagle_eye_influence.h"

#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/running_battle.h"

using namespace DskCardBonusInfluenceBaseShared;

namespace {
constexpr const char* kDamageBonus = "Damage bonus";
constexpr const char* kNearRange = "Near range";
constexpr const char* kFarRange = "Far range";
}  // namespace

VYR_CLASS(DskEagleEyeInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)

void DskEagleEyeInfluence::SetCounter(int32_t value) {
  // Every change of the counter reports a use, including the countdown in BeginExecute.
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskEagleEyeInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskEagleEyeInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_MONSTERS_TURN_END) SetCounter(GetCounter() - 1);
}

int32_t DskEagleEyeInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target,
                                                         int32_t damage) {
  if (!IsOwnersCardOnMonster(context, target) || !MatchesTagFilter(context)) return damage;
  const int band = DistanceBand(context, target);
  // Band 0 is near and band 1 far; other bands get nothing, and neither do these unless their flag
  // is set. With bonus 3 and only the far flag on, a 6 damage card deals 9 in band 1 and stays at
  // 6 in band 0.
  const bool inRange =
      (band == 0 && GetParamBool(kNearRange, false)) || (band == 1 && GetParamBool(kFarRange, false));
  return inRange ? damage + GetParamInt(kDamageBonus, 0) : damage;
}

void DskEagleEyeInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamageBonus));
  DeclareParam(influenceClass, new ParamObjectString(kTagFilter));
  DeclareParam(influenceClass, new ParamObjectBool(kNearRange));
  DeclareParam(influenceClass, new ParamObjectBool(kFarRange));
}
