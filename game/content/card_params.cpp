/*
 * Empties a play's working values and looks up cached numbers by block id.
 */
#include "game/content/card_params.h"

void DskCardParams::ResetWorkingValues() {
  // The ids stay as keys with empty lists, and the cache isn't touched.
  for (auto& [blockId, list] : memo) list.clear();
  predictedDamage.clear();
}

std::optional<int16_t> DskCardParams::GetCachedValue(int32_t blockId) const {
  auto it = cache.find(blockId);
  if (it == cache.end()) return std::nullopt;
  return it->second;
}
