/*
 * Sums target ids and channel values, each weighted by a prime chosen by position, so the order of
 * targets matters.
 */
#include "game/rules/content/card_context.h"

#include "game/rules/board/battle_figures.h"
#include "game/rules/content/card_params.h"

namespace {
constexpr uint32_t kPrimes[21] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71, 73};
}  // namespace

uint32_t DskCardContext::ComputeHash(uint32_t seed) const {
  // Unsigned throughout: the sum wraps at 32 bits on every peer alike.
  uint32_t hash = seed != 0 ? 2u * seed : 0u;
  // A seed uses up the first prime: seed 5 with one target of id 10 gives 2*5 + 3*10 = 40.
  uint32_t index = seed != 0 ? 1u : 0u;
  for (DskMultiplayerObj* target : targets) {
    const uint32_t id = target ? target->id : 0u;
    hash += id * kPrimes[index++ % 21];
  }
  if (params)
    for (int value = 0; value < DskCardParams::kValueCount; ++value) {
      // Skipped without advancing the index, so cost has no influence on the hash.
      if (value == DskCardParams::kCostChannel) continue;
      // Sign extension makes a negative value subtract its product modulo 2^32.
      hash += kPrimes[index++ % 21] * static_cast<uint32_t>(static_cast<int32_t>(params->values[value]));
    }
  return hash;
}
