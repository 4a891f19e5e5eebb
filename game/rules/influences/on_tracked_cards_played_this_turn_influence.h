#pragma once
// Counts its hero's uses of cards of one type in each heroes' turn.
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskOnTrackedCardsPlayedThisTurnInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnTrackedCardsPlayedThisTurnInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  virtual void OnTrackedCardsCountMet(const DskInfluenceExecution& execution) = 0;
};
