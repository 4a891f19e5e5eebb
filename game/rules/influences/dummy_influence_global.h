#pragma once
// A marker influence that does nothing: shown without a number, belonging to the battle.
#include "game/rules/influences/influence_instance_base.h"

class DskDummyInfluenceGlobal : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskDummyInfluenceGlobal)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return true; }
};
