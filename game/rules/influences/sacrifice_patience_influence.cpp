/*
 * Runs a turn counter down and asks for removal once it is used up.
 */
#include "game/rules/influences/sacrifice_patience_influence.h"

#include "game/rules/board/dungeon.h"

VYR_CLASS(DskSacrificePatienceInfluence, DskInfluenceInstanceBase)

void DskSacrificePatienceInfluence::SetCounter(int32_t value) {
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskSacrificePatienceInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskSacrificePatienceInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // The overridden SetCounter announces each step; a counter of 1 becomes 0, and ShouldBeRemoved
  // then returns true.
  if (execution.phase == PHASE_TURN_START) SetCounter(GetCounter() - 1);
}
