#pragma once
#include "game/influences/influence_instance.h"

// Shown without a number, belonging to the battle.
class DskDummyInfluenceGlobal : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskDummyInfluenceGlobal)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return true; }
};
