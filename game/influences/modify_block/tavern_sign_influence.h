#pragma once
#include <cstdint>
#include <optional>

#include "game/content/card_instance.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"
#include "game/influences/modify_block/modify_block_influence.h"

// The grant counts once for every monster in the hero's sector that intends to attack.
class DskTavernSignInfluence : public DskModifyBlockInfluence {
  VYR_DECLARE_CLASS(DskTavernSignInfluence)
 public:
  using DskModifyBlockInfluence::DskModifyBlockInfluence;
  bool ShowsCounter() override { return false; }
  std::optional<int32_t> GetBlockChange(const DskInfluenceExecution& execution) override;
};
