#pragma once
// Card block whose card can never be played. Its record is empty.
#include <cstdint>
#include <string>
#include <utility>

#include "game/rules/content/card_block_base.h"

class DskCantPlayCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskCantPlayCardBlock)
 public:
  explicit DskCantPlayCardBlock(std::string name = "unnamed") : DskCardBlockBase(std::move(name)) {}

  bool Prepare(DskCardContext, uint32_t) override { return false; }
  void CollectResources(DskResourceList&) override {}
};
