// A table of edges: a copy saves and restores its bindings without being listed, a default-made one
// unbinds them all, and the program's table outlives the objects destroyed at exit.
#include "engine/core/edges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class Device {
 public:
  virtual ~Device() = default;
};

struct TestEdges {
  Vyr::Hook<int(int)> Twice{"edges test: twice"};
  Vyr::EdgeSlot<Device> Slot{"edges test: device"};
  Vyr::Hook<void()> Maybe{"edges test: optional", Vyr::Edges::OPTIONAL};
};

size_t Listed(const std::vector<std::string>& names, const std::string& name) {
  return static_cast<size_t>(std::count(names.begin(), names.end(), name));
}

TEST(EdgeTableTest, ACopySavesAndRestoresTheBindingsAndOnlyTheProgramsTableIsListed) {
  TestEdges& edges = Vyr::Edges::Kept<TestEdges>();
  Device device;
  edges.Twice = [](int x) { return 2 * x; };
  edges.Slot.Bind(&device);
  edges.Maybe = [] {};

  const TestEdges saved = edges;
  for (const char* name : {"edges test: twice", "edges test: device", "edges test: optional"})
    EXPECT_EQ(Listed(Vyr::Edges::Names(), name), 1u) << name;

  edges = TestEdges{};
  EXPECT_FALSE(edges.Twice);
  EXPECT_FALSE(edges.Slot.IsBound());
  EXPECT_FALSE(edges.Maybe);
  const std::vector<std::string> unbound = Vyr::Edges::UnboundRequired();
  EXPECT_EQ(Listed(unbound, "edges test: twice"), 1u);
  EXPECT_EQ(Listed(unbound, "edges test: device"), 1u);
  EXPECT_EQ(Listed(unbound, "edges test: optional"), 0u);
  EXPECT_EQ(Listed(Vyr::Edges::Names(), "edges test: twice"), 1u) << "the default-made table is gone";

  edges = saved;
  EXPECT_EQ(edges.Twice(4), 8);
  EXPECT_EQ(edges.Slot.Get(), &device);
  EXPECT_EQ(Listed(Vyr::Edges::UnboundRequired(), "edges test: twice"), 0u);
  EXPECT_EQ(Listed(Vyr::Edges::UnboundRequired(), "edges test: device"), 0u);
  edges = TestEdges{};
}

struct ExitEdges {
  Vyr::Hook<void()> AtExit{"edges test: at exit"};
};

// Made before the table is first used, so destroyed after anything made with it at first use.
struct CallsAtExit {
  ~CallsAtExit() {
    std::fprintf(stderr, "at exit: listed %zu, ", Listed(Vyr::Edges::Names(), "edges test: at exit"));
    Vyr::Edges::Kept<ExitEdges>().AtExit();
    std::fflush(stderr);
  }
};

TEST(EdgeTableDeathTest, TheProgramsTableOutlivesTheObjectsDestroyedAtExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static CallsAtExit caller;
        Vyr::Edges::Kept<ExitEdges>().AtExit = [] { std::fputs("called\n", stderr); };
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "at exit: listed 1, called");
}

}  // namespace
