/*
 * Declares a non-global influence with a visible counter that plugs into its base class through
 * the OnBlockLeft hook.
 */
#pragma once
// Hits the attacking monster back for its counter.
#include <cstdint>

#include "game/rules/influences/on_block_left_influence.h"
#include "game/rules/influences/influence_hooks.h"

class DskSnapBackInfluence : public DskOnBlockLeftInfluence {
  VYR_DECLARE_CLASS(DskSnapBackInfluence)
 public:
  using DskOnBlockLeftInfluence::DskOnBlockLeftInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  // Neither hpLost nor absorbedByBlock reaches the strike, so the size of the hit does not scale
  // the answer.
  void OnBlockLeft(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                   int32_t absorbedByBlock) override;
};
