#include "engine/core/ref_obj.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/object.h"

namespace {

struct Probe : Vyr::Object {
  explicit Probe(int* destroyed, int32_t* countSeen = nullptr) : destroyed_(destroyed), countSeen_(countSeen) {}
  ~Probe() override {
    if (countSeen_) *countSeen_ = GetRefCount();
    // Balanced pairs while dying must not destroy the object again.
    AddRef();
    Release();
    ++*destroyed_;
  }
  int* destroyed_;
  int32_t* countSeen_;
};

TEST(RefObj, ReleaseWithoutAddRefDestroysAndCountIsMinusTwoWhileDying) {
  int destroyed = 0;
  int32_t seen = 0;
  auto* p = new Probe(&destroyed, &seen);
  p->Release();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(seen, -2);
}

TEST(RefObj, LastOfSeveralReferencesDestroys) {
  int destroyed = 0;
  auto* p = new Probe(&destroyed);
  p->AddRef();
  p->AddRef();
  p->Release();
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(p->GetRefCount(), 1);
  p->Release();
  EXPECT_EQ(destroyed, 1);
}

TEST(WeakRef, SharedBlockIsReusedWhileObjectLives) {
  int destroyed = 0;
  auto* p = new Probe(&destroyed);
  p->AddRef();
  const Vyr::WeakBlock* block;
  {
    Vyr::WeakRef a(p), b(p);
    block = a.Block();
    EXPECT_EQ(block, b.Block());
    EXPECT_EQ(block->count, 2);
  }
  EXPECT_EQ(p->PeekWeakBlock(), block);
  EXPECT_EQ(block->count, 0);
  Vyr::WeakRef c(p);
  EXPECT_EQ(c.Block(), block);
  EXPECT_EQ(block->count, 1);
  c.Reset();
  p->Release();
}

TEST(WeakRef, DeadObjectLeavesNullAndLastReferenceFreesBlock) {
  int destroyed = 0;
  auto* p = new Probe(&destroyed);
  p->AddRef();
  auto a = std::make_unique<Vyr::WeakRef>(p);
  auto b = std::make_unique<Vyr::WeakRef>(p);
  Vyr::WeakBlock* block = const_cast<Vyr::WeakBlock*>(a->Block());
  p->Release();
  EXPECT_EQ(a->Get(), nullptr);
  EXPECT_EQ(b->Get(), nullptr);

  // A copy of a dead reference is empty and does not touch the dead block.
  Vyr::WeakRef copy(*a);
  EXPECT_EQ(copy.Block(), nullptr);
  EXPECT_EQ(block->count, 2);

  a.reset();
  if (Vyr::SlotPool::kPooling) { EXPECT_NE(Vyr::WeakBlockPool::FreeListHead(), block); }
  b.reset();
  if (Vyr::SlotPool::kPooling) { EXPECT_EQ(Vyr::WeakBlockPool::FreeListHead(), block); }
}

TEST(WeakBlockPool, LastBlockOfPoolIsNeverHandedOut) {
  if (!Vyr::SlotPool::kPooling) GTEST_SKIP() << "pools hand out plain heap memory in this build";
  // Drain the list down to its final block, then take one more.
  std::vector<Vyr::WeakBlock*> taken;
  while (Vyr::WeakBlockPool::FreeListHead() && Vyr::WeakBlockPool::FreeListHead()->next)
    taken.push_back(Vyr::WeakBlockPool::Take());
  Vyr::WeakBlock* lone = Vyr::WeakBlockPool::FreeListHead();
  size_t pools = Vyr::WeakBlockPool::PoolCount();
  Vyr::WeakBlock* fresh = Vyr::WeakBlockPool::Take();
  EXPECT_NE(fresh, lone);
  EXPECT_EQ(Vyr::WeakBlockPool::PoolCount(), pools + 1);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(fresh) % 16, 0u);
  taken.push_back(fresh);
  for (auto* b : taken) Vyr::WeakBlockPool::Give(b);
}

TEST(StrongRef, TakesNewBeforeReleasingOld) {
  int destroyed = 0;
  auto* p = new Probe(&destroyed);
  Vyr::StrongRef<Probe> holder(p);
  holder = p;  // same object: must survive the reassignment
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(p->GetRefCount(), 1);
  holder.Reset();
  EXPECT_EQ(destroyed, 1);
}

// Loader threads take and drop references on objects the main thread holds (textures, fonts).
TEST(RefObj, CountsStayExactUnderReferencesFromSeveralThreads) {
  int destroyed = 0;
  auto* p = new Probe(&destroyed);
  p->AddRef();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([p] {
      for (int i = 0; i < 20000; ++i) {
        Vyr::StrongRef<Probe> held(p);
        Vyr::WeakRef weak(p);
        Vyr::WeakRef copy(weak);
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(p->GetRefCount(), 1);
  EXPECT_EQ(p->PeekWeakBlock()->count, 0);
  EXPECT_EQ(destroyed, 0);
  p->Release();
  EXPECT_EQ(destroyed, 1);
}

// An object dying on one thread while another drops the last weak reference to it: the block goes
// back exactly once (the sanitizer build frees each block on its own, so a second return is caught).
TEST(WeakRef, BlockReturnsOnceWhenTheObjectAndTheLastWeakReferenceGoTogether) {
  for (int round = 0; round < 2000; ++round) {
    int destroyed = 0;
    auto* p = new Probe(&destroyed);
    p->AddRef();
    auto* weak = new Vyr::WeakRef(p);
    std::atomic<bool> go{false};
    std::thread other([&] {
      while (!go.load()) {
      }
      delete weak;
    });
    go.store(true);
    p->Release();
    other.join();
    ASSERT_EQ(destroyed, 1);
  }
  // The free list is still sound: blocks taken now are distinct.
  Vyr::WeakBlock* a = Vyr::WeakBlockPool::Take();
  Vyr::WeakBlock* b = Vyr::WeakBlockPool::Take();
  EXPECT_NE(a, b);
  Vyr::WeakBlockPool::Give(a);
  Vyr::WeakBlockPool::Give(b);
}

}  // namespace
