#pragma once
#include "game/content/card_instance.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"
#include "game/influences/modify_block/modify_block_influence.h"

// Grants its block once, at its next turn start, and then ends.
class DskModifyBlockForOneTurnInfluence : public DskModifyBlockInfluence {
  VYR_DECLARE_CLASS(DskModifyBlockForOneTurnInfluence)
 public:
  using DskModifyBlockInfluence::DskModifyBlockInfluence;
  bool ExecuteStep(const DskInfluenceStep& step) override;
};
