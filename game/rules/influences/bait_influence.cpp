/*
 * Raises the damage of the owner's cards against monsters by a bonus that grows with the counter,
 * optionally at close range only.
 */
#include "game/rules/influences/bait_influence.h"

#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/influences/running_battle.h"

namespace {
constexpr const char* kBonusPerStack = "Damage bonus per stack";
constexpr const char* kNearOnly = "Near range only";
}  // namespace

VYR_CLASS(DskBaitInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)

int32_t DskBaitInfluence::GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) {
  if (!IsOwnersCardOnMonster(context, target)) return damage;
  // With the near-only parameter set, any distance band but 0 leaves the damage as it came in.
  if (GetParamBool(kNearOnly, false) && DistanceBand(context, target) != 0) return damage;
  // With a counter of 3 and a bonus of 2, a damage of 5 becomes 11.
  return damage + ParamTimesCounter(kBonusPerStack, 1);
}

void DskBaitInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kBonusPerStack));
  DeclareParam(influenceClass, new ParamObjectBool(kNearOnly));
}
