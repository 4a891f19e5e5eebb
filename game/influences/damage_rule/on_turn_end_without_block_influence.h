#pragma once
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// Reacts to a heroes' turn that ends while its hero has no block.
class DskOnTurnEndWithoutBlockInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnTurnEndWithoutBlockInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  virtual void OnTurnEndWithoutBlock() = 0;
};
