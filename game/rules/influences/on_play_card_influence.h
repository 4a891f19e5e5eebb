#pragma once
// Reacts to each card use its hero asks for.
#include "game/rules/influences/influence_instance_base.h"

class DskOnPlayCardInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnPlayCardInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  virtual void OnPlayCard(DskDungeon* arena) = 0;
};
