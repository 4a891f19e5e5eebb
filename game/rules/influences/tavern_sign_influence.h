#pragma once
// Grants block as DskModifyBlockInfluence does, once for every monster in the hero's sector that
// intends to attack.
#include <cstdint>
#include <optional>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/modify_block_influence.h"

class DskTavernSignInfluence : public DskModifyBlockInfluence {
  VYR_DECLARE_CLASS(DskTavernSignInfluence)
 public:
  using DskModifyBlockInfluence::DskModifyBlockInfluence;
  bool ShowsCounter() override { return false; }
  std::optional<int32_t> GetBlockChange(const DskInfluenceExecution& execution) override;
};
