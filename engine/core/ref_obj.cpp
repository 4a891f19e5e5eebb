#include "engine/core/ref_obj.h"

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

size_t PoolCount() { return pool.BlockCount(); }

WeakBlock* FreeListHead() { return static_cast<WeakBlock*>(pool.FreeListHead()); }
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
