/*
 * Leaves the reaction to derived classes: OnHPLost is pure virtual, so each concrete kind must
 * supply it.
 */
#pragma once
#include "game/influences/influence_instance.h"

class DskCharacterObj;

// Reacts to its hero's HP losses.
class DskOnHPLoseInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnHPLoseInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  virtual void OnHPLost(DskDungeon* arena, DskCharacterObj* hero) = 0;
};
