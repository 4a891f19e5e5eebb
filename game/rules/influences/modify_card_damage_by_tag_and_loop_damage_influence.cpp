/*
 * Moves the counter in a cycle as the linked hero uses matching cards, while the base class turns
 * that counter into extra damage.
 */
#include "game/rules/influences/modify_card_damage_by_tag_and_loop_damage_influence.h"

#include <cstdint>

#include "game/rules/board/battle_events.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/running_battle.h"

namespace {
constexpr const char* kDamageLimit = "Damage Limit";
}  // namespace

VYR_CLASS(DskModifyCardDamageByTagAndLoopDamageInfluence, DskModifyCardDamageInfluence)

int DskModifyCardDamageByTagAndLoopDamageInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (const DskCardContext* context = LinkedHeroUseRequest(event); context && PassesTagFilter(*context)) {
    const int32_t next = GetCounter() + 1;
    // With a limit of 6, counter 5 goes to 6 and 6 goes to 0. At 0 the counter-scaled bonus is
    // nothing, yet the influence stays, as its removal check skips the base's counter rule.
    SetCounter(next <= GetParamInt(kDamageLimit, 6) ? next : 0);
  }
  return DskModifyCardDamageInfluence::ProcessEvent(event);
}

void DskModifyCardDamageByTagAndLoopDamageInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskModifyCardDamageInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kDamageLimit));
}
