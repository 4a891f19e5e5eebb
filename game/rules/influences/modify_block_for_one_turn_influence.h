#pragma once
// Grants its block once, at its next turn start, and then ends.
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/modify_block_influence.h"

class DskModifyBlockForOneTurnInfluence : public DskModifyBlockInfluence {
  VYR_DECLARE_CLASS(DskModifyBlockForOneTurnInfluence)
 public:
  using DskModifyBlockInfluence::DskModifyBlockInfluence;
  bool ExecuteStep(const DskInfluenceStep& step) override;
};
