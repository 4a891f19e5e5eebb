#pragma once
// Base of the influences that deal one total of damage in one phase by splitting it over random living
// monsters: each chosen monster takes up to its HP plus block and the rest goes on to the next. The
// peer that runs the influence draws the split and sends it, so every peer deals the same hits.
#include <cstdint>
#include <map>
#include <optional>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskSplitDamageInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskSplitDamageInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;

  // The total to split; it may change the board (a kind that spends something for it).
  virtual int16_t GetTotalDamage(DskDungeon* arena) = 0;
  virtual int32_t GetExecutionPhase() = 0;
  // How many monsters may be hit at most; none for no limit.
  virtual std::optional<int32_t> GetMaxTargets() { return std::nullopt; }

  void BeginExecute(const DskInfluenceExecution& execution) override;
  // Done in the execution phase once the arena is no longer busy.
  bool ExecuteStep(const DskInfluenceStep& step) override;
  // The split: a count, then each monster id (ascending) with its damage.
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;

  // Draws the split of `total` over the living monsters (at most GetMaxTargets of them).
  void DistributeDamage(DskDungeon* arena, uint16_t total);
  // The effects on the monsters of the split that still live and, on the peer that runs the
  // battle, their hits.
  void ApplyDamage(DskDungeon* arena, bool server);

  const std::map<uint32_t, uint16_t>& GetSplit() const { return split_; }

 protected:
  std::map<uint32_t, uint16_t> split_;
};
