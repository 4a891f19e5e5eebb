/*
 * Checks that a pooled type declared with blocks of 32 gets 31 adjacent objects from a fresh
 * block, and that the object deleted last is handed out next.
 */
#include "engine/core/allocator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Pooled : Vyr::Allocator<Pooled, 32, 4, Pooled> {
  double payload[3] = {};
};

TEST(Allocator, BlocksServeNMinusOneObjects) {
  if (!Vyr::SlotPool::kPooling) GTEST_SKIP() << "pools hand out plain heap memory in this build";
  size_t before = Pooled::GetStats().blocks;
  std::vector<Pooled*> live;
  for (int i = 0; i < 31; ++i) live.push_back(new Pooled);
  EXPECT_EQ(Pooled::GetStats().blocks, before + 1);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(live[0]) % 16, 0u);
  for (int i = 1; i < 31; ++i)
    EXPECT_EQ(reinterpret_cast<char*>(live[i]) - reinterpret_cast<char*>(live[i - 1]),
              static_cast<ptrdiff_t>(sizeof(Pooled)));
  // The 32nd object no longer fits, as one slot of the block goes unused, so a second block is
  // taken.
  live.push_back(new Pooled);
  EXPECT_EQ(Pooled::GetStats().blocks, before + 2);
  Pooled* last = live.back();
  delete last;
  live.pop_back();
  auto* again = new Pooled;
  EXPECT_EQ(again, last);
  live.push_back(again);
  for (auto* p : live) delete p;
}

}  // namespace
