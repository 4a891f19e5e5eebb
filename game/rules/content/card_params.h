#pragma once
// The parameter block of one card copy: its channel values and what its blocks compute in a play.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/saturate.h"

// A float converted to an integer type, held at the type's limits; NaN gives 0.
template <class T>
T DskSaturate(double value) {
  return Vyr::Saturate<T>(value);
}

class DskCardParams {
 public:
  // Indices 0 to 7 are the channels P0 (damage) to P7; index 8 is the card instance id.
  static constexpr int kValueCount = 9;
  static constexpr int kChannelCount = 8;
  static constexpr int kCostChannel = 3;

  // Channel selectors beyond the channels: 8 reads the constant 1, 9 the constant 0, any other 1.
  static constexpr uint8_t kSelectOne = 8;
  static constexpr uint8_t kSelectZero = 9;

  // The value a channel selector names in a value array.
  static int16_t ReadChannel(const int16_t (&values)[kValueCount], uint8_t selector);
  int16_t ReadChannel(uint8_t selector) const { return ReadChannel(values, selector); }
  // Blocks write channels 0 to 7 only; the cost never goes below 0. Other indices change nothing.
  void WriteChannel(int channel, int16_t value);

  // Empties every memo list (its key stays) and the predicted damage: the work of one prepare pass.
  void ResetWorkingValues();

  void SetCachedValue(int32_t blockId, int16_t value) { cache[blockId] = value; }
  std::optional<int16_t> GetCachedValue(int32_t blockId) const;
  // The block's memo list, made empty when it has none.
  std::vector<int32_t>& GetMemo(int32_t blockId) { return memo[blockId]; }
  // The value paired with `key` in the block's memo; a missing key logs an error and gives 0.
  int32_t GetMemoValue(int32_t blockId, int32_t key);

  int16_t values[kValueCount] = {};
  // Per block id: flat (key, value) pairs computed for the targets of a play.
  std::unordered_map<int32_t, std::vector<int32_t>> memo;
  // Per block id: the value its prepare step decided and its execute step reads back.
  std::unordered_map<int32_t, int16_t> cache;
  // Per figure id: damage summed up by the preview pass.
  std::unordered_map<int32_t, int16_t> predictedDamage;
  // The card's index in the hand while it is there.
  std::optional<int32_t> handPosition;
  // A web covers the card: playing it only removes the web.
  bool webbed = false;
  // Picked out by an artifact; with the outside-combat flag the card shows a marker.
  bool marked = false;
  // A copy living outside a battle: hidden channels describe themselves as "X".
  bool outsideCombat = false;
};
