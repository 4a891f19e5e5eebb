/*
 * Hooks into the block-left event of its base class and shows its counter, which is also the
 * amount of stamina given.
 */
#pragma once
// Gives stamina equal to its counter, whoever struck.
#include <cstdint>

#include "game/rules/influences/on_block_left_influence.h"
#include "game/rules/influences/influence_hooks.h"

class DskPaddedShieldInfluence : public DskOnBlockLeftInfluence {
  VYR_DECLARE_CLASS(DskPaddedShieldInfluence)
 public:
  using DskOnBlockLeftInfluence::DskOnBlockLeftInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void OnBlockLeft(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                   int32_t absorbedByBlock) override;
};
