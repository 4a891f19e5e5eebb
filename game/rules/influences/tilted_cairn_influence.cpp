/*
 * Turns a block-modifying influence into a reward for holding back. One flag, cleared at turn
 * start and set by a matching card use or by the end of the heroes' turn, decides whether the base
 * class gets a block change. BeginExecute drives the flag, DecodeExecution mirrors it from
 * received executions, and Tick lights the influence while the flag is clear.
 */
#include "game/rules/influences/tilted_cairn_influence.h"

#include "game/rules/board/battle_events.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;
using namespace DskModifyBlockInfluenceShared;

VYR_CLASS(DskTiltedCairnInfluence, DskModifyBlockInfluence)

void DskTiltedCairnInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskModifyBlockInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectCardType(kCardType));
}

std::optional<int32_t> DskTiltedCairnInfluence::GetBlockChange(const DskInfluenceExecution& execution) {
  if (cardTypeUsed_) return std::nullopt;
  return DskModifyBlockInfluence::GetBlockChange(execution);
}

void DskTiltedCairnInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Cleared before the base class runs and set again only after it, because GetBlockChange answers
  // nothing once the flag is set.
  if (execution.phase == PHASE_TURN_START) cardTypeUsed_ = false;
  DskModifyBlockInfluence::BeginExecute(execution);
  // Set through the monsters' turn, so only the heroes' turn can clear the way to the bonus.
  if (execution.phase == PHASE_HEROES_TURN_END) cardTypeUsed_ = true;
}

int DskTiltedCairnInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  // The first matching use in a turn notifies; later ones find the flag already set.
  if (!cardTypeUsed_ && IsTypedUseRequest(event, this)) {
    cardTypeUsed_ = true;
    NotifyUsed();
  }
  return DskModifyBlockInfluence::ProcessEvent(event);
}

void DskTiltedCairnInfluence::Tick(IDskRunningBattle* controller) {
  DskModifyBlockInfluence::Tick(controller);
  if (IsExecutedLocally()) SetActive(!cardTypeUsed_);
}

void DskTiltedCairnInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START || execution.phase == PHASE_HEROES_TURN_END)
    cardTypeUsed_ = execution.phase == PHASE_HEROES_TURN_END;
  if (execution.phase != PHASE_HEROES_TURN_END) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}
