/*
 * Plays the owner effects and marks the influence as used at turn start, ignoring other phases.
 * BeginExecute does this for an execution run here, and DecodeExecution repeats it for a decoded
 * one.
 */
#include "game/rules/influences/stone_mask_influence.h"

#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/turn_phase_influences.h"

using namespace DskInfluenceSupport;
using namespace DskTurnPhaseInfluencesShared;

VYR_CLASS(DskStoneMaskInfluence, DskInfluenceInstanceBase)

void DskStoneMaskInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kChange));
}

// A counter of exactly 0 ends the influence; any other value leaves the decision to the base.
bool DskStoneMaskInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskStoneMaskInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
  // Replaces the one-second wait set by the constructor.
  presentationTimer_.Set(kPresentationTime);
}

// Takes nothing from the stream, since the phase alone decides what to show.
void DskStoneMaskInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}
