/*
 * Adds a flat bonus to cards of one type once the dungeon has reached a given round. The counter
 * holds the round number for display, so the damage must not be scaled by it as in the base. The
 * inherited multipliers go through AppliesTo as well and so wait for the same round.
 */
#include "game/rules/influences/modify_card_damage_by_type_after_turn_influence.h"

#include "game/rules/board/battle_events.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/modify_card_damage_influence.h"
#include "game/rules/influences/running_battle.h"

using namespace DskModifyCardDamageInfluenceShared;

namespace {
constexpr const char* kStartingTurn = "Starting Turn";
}  // namespace

VYR_CLASS(DskModifyCardDamageByTypeAfterTurnInfluence, DskModifyCardDamageByTypeInfluence)

void DskModifyCardDamageByTypeAfterTurnInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // The round is stored before the base runs, so that the base's reset to 0 at the end of the
  // heroes' turn, for a modifier that is not "Persistent", is not overwritten.
  if (execution.controller) SetCounter(int32_t(execution.controller->GetRound()));
  DskModifyCardDamageByTypeInfluence::BeginExecute(execution);
}

void DskModifyCardDamageByTypeAfterTurnInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskModifyCardDamageByTypeInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kStartingTurn));
}

bool DskModifyCardDamageByTypeAfterTurnInfluence::AppliesTo(const DskCardContext& context, EmwDungObj* target) {
  // With "Starting Turn" 3, rounds 1 and 2 get nothing and round 3 is the first to count.
  if (!context.dungeon || context.dungeon->GetRound() < GetParamInt(kStartingTurn, 1)) return false;
  return DskModifyCardDamageByTypeInfluence::AppliesTo(context, target);
}

int32_t DskModifyCardDamageByTypeAfterTurnInfluence::GetModifiedDamage_Additive(DskCardContext context,
                                                                               EmwDungObj* target, int32_t damage) {
  // With "Additional damage" 2 in round 5 this adds 2, not 10.
  return AppliesTo(context, target) ? damage + GetParamInt(kAdditional, 1) : damage;
}
