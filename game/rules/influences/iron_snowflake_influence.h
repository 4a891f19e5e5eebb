/*
 * Declares an influence that builds on the block-left base but reacts to HP loss instead. The
 * counter carries the running loss between turns, and storedLoss_ carries the amount of one
 * turn-start execution over to its encoding.
 */
#pragma once
// Counts the HP its hero loses; at the next turn start that loss x "Block multiplier" becomes block.
#include <cstdint>

#include "game/rules/influences/on_block_left_influence.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

class DskIronSnowflakeInfluence : public DskOnBlockLeftInfluence {
  VYR_DECLARE_CLASS(DskIronSnowflakeInfluence)
 public:
  using DskOnBlockLeftInfluence::DskOnBlockLeftInfluence;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCharacterDamaged(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                          int32_t absorbedByBlock) override;
  // Overridden as empty so that only HP loss feeds the counter.
  void OnBlockLeft(EmwDungeonBase*, EmwDungObj*, EmwDungObj*, int32_t, int32_t) override {}
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void GrantBlock(DskDungeon* arena, int32_t hpAmount);

 private:
  // Loss taken over at the last turn start or read from the stream; it stays set after the counter
  // is cleared.
  int32_t storedLoss_ = 0;
};
