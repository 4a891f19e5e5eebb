#pragma once
#include "game/content/card_instance.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"
#include "game/influences/modify_block/modify_block_influence.h"

// Grants block and keeps the hero's block over the turn change.
class DskKeepAndModifyBlockInfluence : public DskModifyBlockInfluence, public IKeepPlayerBlockInfluence {
  VYR_DECLARE_CLASS(DskKeepAndModifyBlockInfluence)
 public:
  using DskModifyBlockInfluence::DskModifyBlockInfluence;
  bool KeepsBlock(DskCharacterObj* hero) override;
};
