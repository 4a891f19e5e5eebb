#include "engine/core/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr const char* kPlain = "pools hand out plain heap memory in this build";

uintptr_t Address(void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST(SlotPool, BlocksServeTheirSlotsInAddressOrderAndReuseTheLastGivenBack) {
  if (!Vyr::SlotPool::kPooling) GTEST_SKIP() << kPlain;
  struct Case {
    size_t slotSize, alignment;
    int slotsPerBlock;
    bool lastSlotServes;
    size_t spacing;  // the distance between neighbouring slots
    size_t aligned;  // the boundary the first slot of a block starts on
    int served;      // slots a block hands out before the next is carved
  };
  const Case cases[] = {
      {24, 8, 4, false, 24, 16, 3},   // the last slot of a block is dropped
      {24, 8, 4, true, 24, 16, 4},    // every slot serves
      {4, 4, 8, true, sizeof(void*), 16, 8},  // a slot holds at least the list link
      {64, 64, 2, true, 64, 64, 2},   // a larger alignment moves the block start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slotSize << " bytes, " << c.slotsPerBlock << " a block");
    Vyr::SlotPool pool(c.slotSize, c.alignment, c.slotsPerBlock, c.lastSlotServes);
    std::vector<void*> slots;
    for (int i = 0; i < c.served; ++i) slots.push_back(pool.Take());
    EXPECT_EQ(pool.BlockCount(), 1u);
    EXPECT_EQ(Address(slots[0]) % c.aligned, 0u);
    for (size_t i = 1; i < slots.size(); ++i) EXPECT_EQ(Address(slots[i]) - Address(slots[i - 1]), c.spacing);
    void* next = pool.Take();
    EXPECT_EQ(pool.BlockCount(), 2u);
    EXPECT_EQ(Address(next) % c.aligned, 0u);
    pool.Give(slots[1]);
    pool.Give(slots[0]);
    EXPECT_EQ(pool.Take(), slots[0]);
    EXPECT_EQ(pool.Take(), slots[1]);
    EXPECT_EQ(pool.BlockCount(), 2u);
    pool.ReleaseBlocks();
  }
}

TEST(SlotPool, ADryPoolServesWhatIsLeftThenNothing) {
  Vyr::SlotPool pool(16, 16, 4, false);
  void* first = pool.Take();
  pool.Give(first);
  pool.SetDry(true);
  std::vector<void*> slots;
  while (void* slot = pool.TryTake()) slots.push_back(slot);
  // A lone slot that would otherwise be dropped still serves when no block can be had.
  EXPECT_EQ(slots.size(), Vyr::SlotPool::kPooling ? 4u : 0u);
  EXPECT_THROW(pool.Take(), std::bad_alloc);
  pool.SetDry(false);
  slots.push_back(pool.Take());
  for (void* slot : slots) pool.Give(slot);
  pool.ReleaseBlocks();
}

TEST(SlotPool, AfterReleaseSlotsComeFromTheHeapAndGivingBackIsHarmless) {
  if (!Vyr::SlotPool::kPooling) GTEST_SKIP() << kPlain;
  Vyr::SlotPool pool(32, 16, 8, false);
  void* before = pool.Take();
  pool.ReleaseBlocks();
  pool.Give(before);  // its block is gone: left alone
  void* after = pool.Take();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(Address(after) % 16, 0u);
  pool.Give(after);
  EXPECT_EQ(pool.FreeListHead(), nullptr);
  ::operator delete(after, std::align_val_t(16));
}

TEST(SlotPool, ThreadsNeverShareASlot) {
  Vyr::SlotPool pool(16, 16, 32, false);
  constexpr int kThreads = 4, kRounds = 2000, kHeld = 16;
  std::vector<std::vector<void*>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&pool, &seen, t] {
      for (int round = 0; round < kRounds; ++round) {
        void* held[kHeld];
        for (void*& slot : held) {
          slot = pool.Take();
          *static_cast<int*>(slot) = t;  // a slot handed out twice would be overwritten
        }
        for (void* slot : held)
          if (*static_cast<int*>(slot) != t) seen[t].push_back(slot);
        for (void* slot : held) pool.Give(slot);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& clashes : seen) EXPECT_TRUE(clashes.empty());
  pool.ReleaseBlocks();
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build takes every slot from the heap, so a pooled object used after its release is
// reported.
TEST(SlotPoolDeathTest, UseAfterGivingBackIsCaughtInTheSanitizerBuild) {
  ASSERT_FALSE(Vyr::SlotPool::kPooling);
  static Vyr::SlotPool pool(32, 16, 8, false);
  EXPECT_DEATH(
      {
        auto* slot = static_cast<volatile int*>(pool.Take());
        pool.Give(const_cast<int*>(slot));
        *slot = 1;
      },
      "heap-use-after-free");
}
#endif

}  // namespace
