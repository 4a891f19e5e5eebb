#pragma once
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/blocks/card_filter.h"
#include "game/content/card_block_base.h"

// Its card can never be played. Its record is empty.
class DskCantPlayCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskCantPlayCardBlock)
 public:
  explicit DskCantPlayCardBlock(std::string name = "unnamed") : DskCardBlockBase(std::move(name)) {}

  bool Prepare(DskCardContext, uint32_t) override { return false; }
  void CollectResources(DskResourceList&) override {}
};
