#pragma once
// Hits the attacking monster back for "Damage returned per stack", whatever the counter.
#include <cstdint>

#include "game/rules/influences/on_block_left_influence.h"
#include "game/rules/influences/influence_hooks.h"

class DskCounterStrikeInfluence : public DskOnBlockLeftInfluence {
  VYR_DECLARE_CLASS(DskCounterStrikeInfluence)
 public:
  using DskOnBlockLeftInfluence::DskOnBlockLeftInfluence;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnBlockLeft(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                   int32_t absorbedByBlock) override;
};
