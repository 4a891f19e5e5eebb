/*
 * Plugs a stamina reward into its base's hook for a hit that leaves the hero some block.
 */
#pragma once
#include <cstdint>

#include "game/battle/battle_figures.h"
#include "game/influences/bases/on_block_left_influence.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// Gives stamina equal to its counter, whoever struck.
class DskPaddedShieldInfluence : public DskOnBlockLeftInfluence {
  VYR_DECLARE_CLASS(DskPaddedShieldInfluence)
 public:
  using DskOnBlockLeftInfluence::DskOnBlockLeftInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  // The size of the hit does not change the reward: with a counter of 2, the hero gains 2 stamina.
  void OnBlockLeft(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                   int32_t absorbedByBlock) override;
};
