/*
 * Replays a recorded raise: a record of the acting phase changes the mark on the controller's
 * dungeon, other phases change nothing.
 */
#include "game/rules/influences/increment_mark_influence.h"

#include "engine/storage/file.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

VYR_CLASS(DskIncrementMarkInfluence, DskModifyMarkAtTurnBeginInfluence)

void DskIncrementMarkInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase == ActingPhase()) ModifyMark(ArenaOf(execution.controller));
}
