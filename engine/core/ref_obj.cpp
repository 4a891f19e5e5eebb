#include "engine/core/ref_obj.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/class_registry.h"

namespace Vyr {

namespace WeakBlockPool {
namespace {
// Weak references are taken on the main thread and on loader threads that build objects, so the
// free list is guarded by a spin lock (uncontended in practice).
std::atomic_flag g_lock = ATOMIC_FLAG_INIT;
WeakBlock* g_head = nullptr;
void* g_pools = nullptr;  // raw pool allocations linked through their first word; never freed
size_t g_poolCount = 0;

struct Guard {
  Guard() {
    while (g_lock.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Guard() { g_lock.clear(std::memory_order_release); }
};

void CarvePool() {
  constexpr size_t kHeader = 16;
  char* raw = static_cast<char*>(std::malloc(kHeader + kBlocksPerPool * sizeof(WeakBlock) + 15));
  if (!raw) throw std::bad_alloc();
  *reinterpret_cast<void**>(raw) = g_pools;
  g_pools = raw;
  ++g_poolCount;
  auto start = (reinterpret_cast<uintptr_t>(raw + kHeader) + 15) & ~uintptr_t(15);
  auto* blocks = reinterpret_cast<WeakBlock*>(start);
  for (int i = 0; i < kBlocksPerPool; ++i) {
    blocks[i].next = i + 1 < kBlocksPerPool ? &blocks[i + 1] : nullptr;
    blocks[i].object = nullptr;
  }
  g_head = blocks;  // a lone block left from the previous list is dropped
}
}  // namespace

WeakBlock* Take() {
  Guard guard;
  if (!g_head || !g_head->next) CarvePool();
  WeakBlock* block = g_head;
  g_head = block->next;
  block->next = nullptr;
  return block;
}

void Give(WeakBlock* block) {
  Guard guard;
  block->object = nullptr;
  block->next = g_head;
  g_head = block;
}

size_t PoolCount() {
  Guard guard;
  return g_poolCount;
}

WeakBlock* FreeListHead() {
  Guard guard;
  return g_head;
}
}  // namespace WeakBlockPool

void* RefObj::CastTo(const Class* target) { return StaticClass()->CastObject(this, target); }
Class* RefObj::GetClass() const { return StaticClass(); }

RefObj::~RefObj() {
  if (weakBlock_) {
    if (weakBlock_->count > 0)
      weakBlock_->object = nullptr;
    else
      WeakBlockPool::Give(weakBlock_);
    weakBlock_ = nullptr;
  }
}

void RefObj::DeleteThis() { delete this; }

WeakBlock* RefObj::GetWeakBlock() {
  if (!weakBlock_) {
    weakBlock_ = WeakBlockPool::Take();
    weakBlock_->count = 0;
    weakBlock_->object = this;
  }
  ++weakBlock_->count;
  return weakBlock_;
}

size_t RefObj::RefCountOffset() { return offsetof(RefObj, refCount_); }

VYR_IMPLEMENT_INTERFACE(RefObj, "RefObj", nullptr)

}  // namespace Vyr
