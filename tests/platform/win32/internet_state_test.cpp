// The connectivity answer: the interfaces are listed at most once a second of the stepped millisecond
// clock, while a test's own answer stands at once.
#include <gtest/gtest.h>

#include "platform/win32/clock.h"
#include "platform/win32/internet_state.h"

namespace {

// Puts the clock, the interface query and its answer under the test's control. The tests step now
// by hand, set up to the state of the network, and read from queries how often the interfaces were
// really listed.
class InternetStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These functions capture the fixture, so TearDown has to remove them before the fixture is
    // destroyed.
    Win32::SetClockSource({[this] { return now; }, [](uint32_t) {}});
    Win32StandIn::SetInterfaceQueryForTests([this] {
      ++queries;
      return up;
    });
  }
  void TearDown() override {
    // Also undoes an answer left in place by a test that ended early.
    Win32StandIn::SetInternetStateForTests(nullptr);
    Win32StandIn::SetInterfaceQueryForTests(nullptr);
    Win32::SetClockSource({});
  }
  uint32_t now = 5000;
  int queries = 0;
  bool up = true;
};

TEST_F(InternetStateTest, TheInterfacesAreListedOnceASecond) {
  // A value other than 0, so the check below proves that the call wrote to it. The later calls
  // pass null, which is accepted.
  uint32_t flags = 7;
  EXPECT_EQ(InternetGetConnectedState(&flags, 0), 1);
  EXPECT_EQ(flags, 0u);
  up = false;
  // 999 ms after the first listing the old answer still holds although the network is down; one
  // more millisecond makes the full second and the interfaces are listed again.
  now += 999;
  EXPECT_EQ(InternetGetConnectedState(nullptr, 0), 1);  // still the answer of this second
  EXPECT_EQ(queries, 1);
  now += 1;
  EXPECT_EQ(InternetGetConnectedState(nullptr, 0), 0);
  EXPECT_EQ(queries, 2);
  EXPECT_EQ(InternetGetConnectedState(nullptr, 0), 0);
  EXPECT_EQ(queries, 2);
}

TEST_F(InternetStateTest, TheSecondRunsOnAcrossTheClocksWrap) {
  // 256 ms before the 32-bit counter wraps. After 500 ms it reads 244, and 244 - 0xFFFFFF00 in
  // unsigned arithmetic is still 500. The next 500 ms complete the second.
  now = 0xFFFFFF00u;
  EXPECT_EQ(InternetGetConnectedState(nullptr, 0), 1);
  now += 500;  // wrapped: 244
  EXPECT_EQ(InternetGetConnectedState(nullptr, 0), 1);
  EXPECT_EQ(queries, 1);
  now += 500;
  EXPECT_EQ(InternetGetConnectedState(nullptr, 0), 1);
  EXPECT_EQ(queries, 2);
}

TEST_F(InternetStateTest, ATestsOwnAnswerStandsAtOnceAndListsNothing) {
  bool connected = false;
  // Reads the local on each call, so a changed answer shows at once with the clock standing still.
  // It must be cleared before the local goes out of scope.
  Win32StandIn::SetInternetStateForTests([&] { return connected; });
  EXPECT_EQ(InternetGetConnectedState(nullptr, 0), 0);
  connected = true;
  EXPECT_EQ(InternetGetConnectedState(nullptr, 0), 1);
  connected = false;
  EXPECT_EQ(InternetGetConnectedState(nullptr, 0), 0);
  EXPECT_EQ(queries, 0);
  Win32StandIn::SetInternetStateForTests(nullptr);
  // With the test's answer gone, the interface query is asked again, for the first time in this
  // test.
  EXPECT_EQ(InternetGetConnectedState(nullptr, 0), 1);
  EXPECT_EQ(queries, 1);
}

}  // namespace
