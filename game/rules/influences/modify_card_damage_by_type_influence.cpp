/*
 * Narrows the inherited damage bonus to one card type and can widen it to the cards of other
 * heroes. It does so by replacing AppliesTo, which both damage passes of the base consult.
 */
#include "game/rules/influences/modify_card_damage_by_type_influence.h"

#include <cstdint>

#include "game/rules/board/battle_events.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/running_battle.h"

namespace {
constexpr const char* kCardType = "Card Type";
constexpr const char* kOwnerOnly = "Owner only";
}  // namespace

VYR_CLASS(DskModifyCardDamageByTypeInfluence, DskModifyCardDamageInfluence)

void DskModifyCardDamageByTypeInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskModifyCardDamageInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectCardType(kCardType));
  DeclareParam(influenceClass, new ParamObjectBool(kOwnerOnly));
}

bool DskModifyCardDamageByTypeInfluence::AppliesTo(const DskCardContext& context, EmwDungObj* target) {
  // The base's AppliesTo is not called, because it would demand the linked hero even with "Owner
  // only" off.
  if (GetParamBool(kOwnerOnly, true) && !IsLinkedHero(context)) return false;
  // An empty tag filter passes a card without a class, so the class needs its own check before its
  // type is read.
  if (!PassesTagFilter(context) || !context.cardClass) return false;
  const uint8_t type = GetInfluenceClass() ? GetInfluenceClass()->GetParamValue<ParamObjectCardType>(kCardType, 0) : 0;
  return context.cardClass->type == type && target;
}
