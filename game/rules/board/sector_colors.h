#pragma once
// The heroes' sector colours: the pool free colours are offered from and each one's highlight (the
// partition drawn on the floor in them is DskSectorPartitionRendererObj).
#include <cstdint>
#include <vector>

namespace DskSectorColorHelper {

// The pool in the order free colours are offered, and each one's highlight.
constexpr uint32_t kPool[3] = {0xFFA43E3E, 0xFF45723F, 0xFF3B63B3};
constexpr uint32_t kHighlights[3] = {0xFFC83E3E, 0xFF48B524, 0xFF1E63D9};

// A free pool colour: the preferred one while it is free, else one at random; with the pool used
// up, an error line and a blend of two pool colours.
uint32_t GetSectorColor(const std::vector<uint32_t>& used, uint32_t preferred);
// The highlight of a pool colour; any other colour unchanged.
uint32_t GetHighlightColor(uint32_t color);

}  // namespace DskSectorColorHelper
