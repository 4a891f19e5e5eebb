#pragma once
// Reacts to each card of its hero that goes to the exhaust pile.
#include "game/rules/influences/influence_instance_base.h"

class DskOnExhaustCardInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnExhaustCardInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  virtual void OnExhaustCard(DskDungeon* arena) = 0;
};
