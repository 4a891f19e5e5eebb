#pragma once
// A counter shown as a number, kept within 16 bits; each change counts as a use.
#include <cstdint>

#include "game/rules/influences/influence_instance_base.h"

class DskCountingInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskCountingInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void SetCounter(int32_t value) override;
};
