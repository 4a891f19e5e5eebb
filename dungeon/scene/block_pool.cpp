#include "dungeon/scene/block_pool.h"

#include <cstdlib>

namespace EmwPool {

namespace {

void*& Link(void* slot) { return *static_cast<void**>(slot); }

// One word for the block list, then the slots from a 16-byte boundary, threaded in address order.
bool Carve(BlockPool& pool) {
  constexpr size_t kHeader = 16;
  size_t bytes = kHeader + pool.slotsPerBlock * pool.slotSize + 15;
  char* raw = static_cast<char*>(pool.source ? pool.source(bytes) : std::malloc(bytes));
  if (!raw) return false;
  Link(raw) = pool.blocks;
  pool.blocks = raw;
  ++pool.blockCount;
  char* first = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(raw + kHeader) + 15) & ~uintptr_t(15));
  for (int i = 0; i < pool.slotsPerBlock; ++i)
    Link(first + i * pool.slotSize) = i + 1 < pool.slotsPerBlock ? first + (i + 1) * pool.slotSize : nullptr;
  pool.head = first;
  return true;
}

}  // namespace

void* Take(BlockPool& pool) {
  bool wantBlock = !pool.head || (!pool.lastSlotHandedOut && !Link(pool.head));
  // When no block can be had, a lone slot left on the list still serves.
  if (wantBlock && !Carve(pool) && !pool.head) return nullptr;
  void* slot = pool.head;
  pool.head = Link(slot);
  return slot;
}

void Give(BlockPool& pool, void* slot) {
  if (!slot) return;
  Link(slot) = pool.head;
  pool.head = slot;
}

}  // namespace EmwPool
