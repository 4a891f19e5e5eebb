#include "game/rules/influences/modify_block_for_one_turn_influence.h"

VYR_CLASS(DskModifyBlockForOneTurnInfluence, DskModifyBlockInfluence)

bool DskModifyBlockForOneTurnInfluence::ExecuteStep(const DskInfluenceStep& step) {
  if (!DskModifyBlockInfluence::ExecuteStep(step)) return false;
  // Spent by the phase that grants it only: one pushed in the heroes' turn still grants at the next
  // turn start.
  if (step.phase == GetExecutionPhase()) SetCounter(0);
  return true;
}
