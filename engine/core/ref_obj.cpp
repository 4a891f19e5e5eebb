#include "engine/core/ref_obj.h"

#include <climits>

#include "engine/core/block_pool.h"
#include "engine/core/class_registry.h"

namespace Vyr {

namespace WeakBlockPool {
namespace {
// Never released: weak references may outlive every exit handler.
constinit SlotPool pool(sizeof(WeakBlock), alignof(WeakBlock), kBlocksPerPool, false);
}  // namespace

WeakBlock* Take() {
  auto* block = static_cast<WeakBlock*>(pool.Take());
  block->next = nullptr;
  return block;
}

void Give(WeakBlock* block) {
  block->object = nullptr;
  pool.Give(block);
}

void GiveIfUnclaimed(WeakBlock* block) {
  int32_t expected = 0;
  if (std::atomic_ref(block->count).compare_exchange_strong(expected, INT32_MIN)) Give(block);
}

size_t PoolCount() { return pool.BlockCount(); }

WeakBlock* FreeListHead() { return static_cast<WeakBlock*>(pool.FreeListHead()); }
}  // namespace WeakBlockPool

void* RefObj::CastTo(const Class* target) { return StaticClass()->CastObject(this, target); }
Class* RefObj::GetClass() const { return StaticClass(); }

RefObj::~RefObj() {
  WeakBlock* block = std::atomic_ref(weakBlock_).exchange(nullptr);
  if (!block) return;
  // The object is cleared before the count is read: a weak reference dropped meanwhile then sees it
  // gone, and whichever side finds the count at zero returns the block.
  std::atomic_ref(block->object).store(nullptr);
  if (std::atomic_ref(block->count).load() == 0) WeakBlockPool::GiveIfUnclaimed(block);
}

void RefObj::DeleteThis() { delete this; }

WeakBlock* RefObj::GetWeakBlock() {
  std::atomic_ref slot(weakBlock_);
  WeakBlock* block = slot.load();
  if (!block) {
    WeakBlock* fresh = WeakBlockPool::Take();
    fresh->count = 0;
    fresh->object = this;
    // Two threads attaching at once: the loser returns its block and shares the winner's.
    if (slot.compare_exchange_strong(block, fresh))
      block = fresh;
    else
      WeakBlockPool::Give(fresh);
  }
  std::atomic_ref(block->count).fetch_add(1);
  return block;
}

size_t RefObj::RefCountOffset() { return offsetof(RefObj, refCount_); }

VYR_IMPLEMENT_INTERFACE(RefObj, "RefObj", nullptr)

}  // namespace Vyr
