#pragma once
// Grants block and keeps the hero's block over the turn change.
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/modify_block_influence.h"

class DskKeepAndModifyBlockInfluence : public DskModifyBlockInfluence, public IKeepPlayerBlockInfluence {
  VYR_DECLARE_CLASS(DskKeepAndModifyBlockInfluence)
 public:
  using DskModifyBlockInfluence::DskModifyBlockInfluence;
  bool KeepsBlock(DskCharacterObj* hero) override;
};
