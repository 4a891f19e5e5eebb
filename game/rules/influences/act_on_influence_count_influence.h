#pragma once
// Counts the hero's influences named "Influence name" in steps of "Influence target count".
#include <cstdint>
#include <optional>

#include "game/rules/influences/influence_instance_base.h"

class DskActOnInfluenceCountInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskActOnInfluenceCountInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  std::optional<bool> GetActiveOverride() override;
  // Whole steps of the target count the hero holds; none for a target count of 0 or below.
  int32_t CountSteps(DskDungeon* arena);
};
