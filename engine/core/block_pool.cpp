#include "engine/core/block_pool.h"

#include <cstdlib>
#include <new>

namespace Vyr {

namespace {
void*& Link(void* slot) { return *static_cast<void**>(slot); }
}  // namespace

class SlotPool::Guard {
 public:
  explicit Guard(SlotPool& pool) : pool_(pool) {
    while (pool_.lock_.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Guard() { pool_.lock_.clear(std::memory_order_release); }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  SlotPool& pool_;
};

bool SlotPool::Carve() {
  if (dry_) return false;
  // One word for the block list, then the slots from an aligned boundary, threaded in address order.
  const size_t header = alignment_ > sizeof(void*) ? alignment_ : sizeof(void*);
  char* raw = static_cast<char*>(std::malloc(header + slotsPerBlock_ * slotSize_ + alignment_ - 1));
  if (!raw) return false;
  Link(raw) = blocks_;
  blocks_ = raw;
  ++blockCount_;
  char* first = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(raw + header) + alignment_ - 1) &
                                        ~uintptr_t(alignment_ - 1));
  for (int i = 0; i < slotsPerBlock_; ++i)
    Link(first + i * slotSize_) = i + 1 < slotsPerBlock_ ? first + (i + 1) * slotSize_ : nullptr;
  head_ = first;  // a lone slot left from the previous list is dropped
  return true;
}

void* SlotPool::Take() {
  if (void* slot = TryTake()) return slot;
  throw std::bad_alloc();
}

void* SlotPool::TryTake() {
  if constexpr (!kPooling) {
    if (dry_) return nullptr;
    return ::operator new(slotSize_, std::align_val_t(alignment_), std::nothrow);
  }
  Guard guard(*this);
  if (released_) return ::operator new(slotSize_, std::align_val_t(alignment_), std::nothrow);
  bool wantBlock = !head_ || (!lastSlotServes_ && !Link(head_));
  // When no block can be had, a lone slot left on the list still serves.
  if (wantBlock && !Carve() && !head_) return nullptr;
  void* slot = head_;
  head_ = Link(slot);
  // Slots given back long ago are cold: fetching the next one now, while the caller fills this
  // one, spares the next take (a tree load makes thousands in a row) a wait on memory.
  if (head_) __builtin_prefetch(head_, 1);
  return slot;
}

void SlotPool::Give(void* slot) {
  if (!slot) return;
  if constexpr (!kPooling) {
    ::operator delete(slot, std::align_val_t(alignment_));
    return;
  }
  Guard guard(*this);
  if (released_) return;
  Link(slot) = head_;
  head_ = slot;
}

void SlotPool::ReleaseBlocks() {
  Guard guard(*this);
  for (void* raw = blocks_; raw;) {
    void* next = Link(raw);
    std::free(raw);
    raw = next;
  }
  blocks_ = head_ = nullptr;
  released_ = true;
}

size_t SlotPool::BlockCount() {
  Guard guard(*this);
  return blockCount_;
}

void* SlotPool::FreeListHead() {
  Guard guard(*this);
  return head_;
}

void SlotPool::SetDry(bool dry) {
  Guard guard(*this);
  dry_ = dry;
}

}  // namespace Vyr
