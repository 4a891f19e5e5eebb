#pragma once
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// Reacts to each card of its hero that goes to the exhaust pile.
class DskOnExhaustCardInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnExhaustCardInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  virtual void OnExhaustCard(DskDungeon* arena) = 0;
};
