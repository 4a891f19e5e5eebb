#pragma once
// The board's walkable path: nodes at integer points joined by segments, each segment stored as a
// link in both end nodes, and the footprint marks laid along the walked part of a link.
#include <cstdint>
#include <vector>

#include "engine/core/allocator.h"

// One footprint. Marks come from blocks of 512 and go back to the free list only when the sector
// grid is released.
struct EmwPathMark : public Vyr::Allocator<EmwPathMark, 512, 0, EmwPathMark> {
  EmwPathMark* previous = nullptr;
  EmwPathMark* next = nullptr;
  float x = 0, y = 0;
  float highlight = -1.0f;  // -1 never revealed, above 0 counting down the flash, 0 revealed
  int16_t angle = 0;        // radians x 1000
  uint8_t opacity = 0;
  uint8_t flags = 0;  // bit 0 foot side, bits 1-2 the variant
  uint8_t tint = 70;
};

struct EmwPathLink {
  static constexpr uint16_t kProgressMask = 0x7FFF;

  EmwPathMark* firstMark = nullptr;
  EmwPathMark* lastMark = nullptr;
  uint16_t target = 0;
  int16_t start = 0;  // thousandths of the segment to the last mark laid
  int16_t side = 1;
  uint16_t progress = 0;  // bits 0-14 the walked thousandths from this end; bit 15 kept as it is
  uint8_t flag = 0;       // bit 0 visited

  uint16_t Progress() const { return progress & kProgressMask; }
  void SetProgress(uint16_t value) {
    progress = static_cast<uint16_t>((progress & ~kProgressMask) | (value & kProgressMask));
  }
  bool Visited() const { return (flag & 1) != 0; }
};

struct EmwPathNode {
  static constexpr size_t kMaxNodes = 65536;  // links name their targets by 16-bit indices

  int32_t x = 0, y = 0;
  int32_t continuation = -1;
  uint8_t flag = 0;
  std::vector<EmwPathLink> links;
};
