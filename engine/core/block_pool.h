#pragma once
// The fixed-size slot pool behind the object model's frequent small allocations.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Vyr {

// Fixed-size slots carved from heap blocks and recycled last-in first-out through a free list that
// runs through the first word of each free slot, so objects made and dropped by the thousand cost
// no heap call each. Blocks start on a 16-byte boundary (or the slot's alignment when larger) and
// their slots touch. Blocks stay until the program ends, unless released at exit. Objects are also
// built on loader threads, so a spin lock (uncontended in practice) guards the list.
//
// Built with VYR_PLAIN_POOLS (the sanitizer build does), every slot is a heap allocation of its own,
// freed when given back, so that a use after release is caught.
class SlotPool {
 public:
#ifdef VYR_PLAIN_POOLS
  static constexpr bool kPooling = false;
#else
  static constexpr bool kPooling = true;
#endif

  // With `lastSlotServes` false a block is carved as soon as one free slot is left, and that slot is
  // dropped: N - 1 slots of each block serve.
  constexpr SlotPool(size_t slotSize, size_t alignment, int slotsPerBlock, bool lastSlotServes)
      : slotSize_(slotSize < sizeof(void*) ? sizeof(void*) : slotSize),
        alignment_(alignment < 16 ? 16 : alignment),
        slotsPerBlock_(slotsPerBlock),
        lastSlotServes_(lastSlotServes) {}
  SlotPool(const SlotPool&) = delete;
  SlotPool& operator=(const SlotPool&) = delete;

  // A free slot of raw storage (the caller constructs in it); std::bad_alloc when no block can be had.
  void* Take();
  // The same, null when no block can be had.
  void* TryTake();
  void Give(void* slot);
  // Frees every block. Slots taken afterwards come from the heap and are never given back; slots
  // given back afterwards are left alone (objects that die after the exit handlers ran).
  void ReleaseBlocks();

  size_t BlockCount();
  void* FreeListHead();
  // For tests: while dry, no new block (or, unpooled, no slot) can be had.
  void SetDry(bool dry);

 private:
  class Guard;
  bool Carve();

  size_t slotSize_;
  size_t alignment_;
  int slotsPerBlock_;
  bool lastSlotServes_;
  bool dry_ = false;
  bool released_ = false;
  std::atomic_flag lock_;
  void* head_ = nullptr;    // each free slot's first word links to the next
  void* blocks_ = nullptr;  // raw block allocations, linked through their first word
  size_t blockCount_ = 0;
};

}  // namespace Vyr
