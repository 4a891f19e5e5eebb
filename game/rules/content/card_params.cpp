/*
 * Guards the channel values of a card copy and looks up what its blocks stored. A missing cache
 * entry is an ordinary answer (nullopt), a missing memo key an error.
 */
#include "game/rules/content/card_params.h"

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"

void DskCardParams::ResetWorkingValues() {
  // The cache is not touched, so values decided in the prepare step survive this reset.
  for (auto& [blockId, list] : memo) list.clear();
  predictedDamage.clear();
}

std::optional<int16_t> DskCardParams::GetCachedValue(int32_t blockId) const {
  auto it = cache.find(blockId);
  if (it == cache.end()) return std::nullopt;
  return it->second;
}

int16_t DskCardParams::ReadChannel(const int16_t (&source)[kValueCount], uint8_t selector) {
  if (selector < kChannelCount) return source[selector];
  return selector == kSelectZero ? 0 : 1;
}

void DskCardParams::WriteChannel(int channel, int16_t value) {
  if (channel < 0 || channel >= kChannelCount) return;
  values[channel] = (channel == kCostChannel && value < 0) ? 0 : value;
}

int32_t DskCardParams::GetMemoValue(int32_t blockId, int32_t key) {
  const std::vector<int32_t>& pairs = GetMemo(blockId);
  // Steps over pairs: in {7, 3, 9, 5} key 9 gives 5. The bound skips a last key without a value.
  for (size_t i = 0; i + 1 < pairs.size(); i += 2)
    if (pairs[i] == key) return pairs[i + 1];
  return Vyr::Fail("Block %d -> No value in cache for %d", static_cast<int>(blockId), static_cast<int>(key));
}
