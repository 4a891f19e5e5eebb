/*
 * Overrides the counter's setter so that a new value is reported and then clamped.
 */
#include "game/rules/influences/counting_influence.h"

#include <algorithm>

VYR_CLASS(DskCountingInfluence, DskInfluenceInstanceBase)

void DskCountingInfluence::SetCounter(int32_t value) {
  // Setting the present value again is not a use.
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(std::clamp<int32_t>(value, -32768, 32767));
}
