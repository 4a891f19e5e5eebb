#pragma once
// Base of the influences that react to the HP losses of their hero.
#include "game/rules/influences/influence_instance_base.h"

class DskCharacterObj;

class DskOnHPLoseInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnHPLoseInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  virtual void OnHPLost(DskDungeon* arena, DskCharacterObj* hero) = 0;
};
