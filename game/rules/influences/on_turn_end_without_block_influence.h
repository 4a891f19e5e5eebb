#pragma once
// Reacts to a heroes' turn that ends while its hero has no block.
#include "game/rules/influences/influence_instance_base.h"

class DskOnTurnEndWithoutBlockInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnTurnEndWithoutBlockInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  virtual void OnTurnEndWithoutBlock() = 0;
};
