#pragma once
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// Reacts to each card use its hero asks for.
class DskOnPlayCardInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnPlayCardInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  virtual void OnPlayCard(DskDungeon* arena) = 0;
};
