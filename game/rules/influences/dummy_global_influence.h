#pragma once
// A battle-wide influence with the base behaviour only.
#include "game/rules/influences/influence_instance_base.h"

class DskDummyGlobalInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskDummyGlobalInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return true; }
};
