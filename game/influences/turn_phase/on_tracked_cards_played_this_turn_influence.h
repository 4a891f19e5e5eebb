#pragma once
#include <cstdint>

#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// Counts its hero's uses of cards of one type in each heroes' turn.
class DskOnTrackedCardsPlayedThisTurnInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnTrackedCardsPlayedThisTurnInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  virtual void OnTrackedCardsCountMet(const DskInfluenceExecution& execution) = 0;
};
