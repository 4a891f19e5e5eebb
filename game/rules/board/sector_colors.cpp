/*
 * Picks a sector colour that is not yet in use and maps pool colours to their highlights.
 */
#include "game/rules/board/sector_colors.h"

#include <algorithm>
#include <cstdint>
#include <numbers>
#include <vector>

#include "dungeon/scene/shared_random.h"
#include "engine/core/log_sink.h"
#include "engine/render/graphics.h"

namespace DskSectorColorHelper {
namespace {

// Averages each of the four bytes, alpha included, and drops the fraction: 0xA4 and 0x45 give
// 116.5, stored as 0x74.
uint32_t Blend(uint32_t a, uint32_t b) {
  uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float ca = static_cast<float>((a >> shift) & 0xFF), cb = static_cast<float>((b >> shift) & 0xFF);
    result |= static_cast<uint32_t>(ca + (cb - ca) * 0.5f) << shift;
  }
  return result;
}

}  // namespace

uint32_t GetSectorColor(const std::vector<uint32_t>& used, uint32_t preferred) {
  std::vector<uint32_t> free;
  for (uint32_t color : kPool)
    if (std::find(used.begin(), used.end(), color) == used.end()) free.push_back(color);
  if (free.empty()) {
    Vyr::Log(Vyr::LOG_ERROR,
             "DskSectorColorHelper::GetSectorColor -> Color pool depleted. That indicates logical error in color "
             "assignment");
    // Both draws may pick the same index, and the blend is then that pool colour itself.
    const uint32_t a = EmwRandom::Next();
    const uint32_t b = EmwRandom::Next();
    return Blend(kPool[a % 3], kPool[b % 3]);
  }
  // A preferred colour from outside the pool is never in the free list, so it leads to a random
  // pick just as a used one does.
  if (std::find(free.begin(), free.end(), preferred) != free.end()) return preferred;
  return free[EmwRandom::Next() % free.size()];
}

uint32_t GetHighlightColor(uint32_t color) {
  for (int i = 0; i < 3; ++i)
    if (kPool[i] == color) return kHighlights[i];
  return color;
}

}  // namespace DskSectorColorHelper
