#pragma once
// Fixed-size slots carved from heap blocks and recycled through a free list that runs through the
// first word of each free slot. Blocks are never given back: they stay reachable for the whole run.
#include <cstddef>
#include <cstdint>

namespace EmwPool {

// Where blocks come from; tests replace it to run the pool dry.
using BlockSource = void* (*)(size_t bytes);

struct BlockPool {
  size_t slotSize;
  int slotsPerBlock;
  // False: a block is carved as soon as only one free slot is left, and that slot is dropped.
  bool lastSlotHandedOut;
  void* head = nullptr;
  void* blocks = nullptr;  // linked through their first word
  size_t blockCount = 0;
  BlockSource source = nullptr;
};

// A free slot, carving a block when the pool asks for one; null when no block can be had.
void* Take(BlockPool& pool);
void Give(BlockPool& pool, void* slot);

}  // namespace EmwPool
