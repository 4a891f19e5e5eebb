// The co-op connectivity check: its timers, its verdict and the reason it gives.
#include "game/coop/multiplayer_check.h"

#include <gtest/gtest.h>

#include "platform/win32/internet_state.h"
#include "tests/support/fresh_root.h"
#include "tests/support/steam_standin.h"

namespace {

// The connection state is read through a callback from the member below, so a test can take the
// machine offline while a check is alive.
class MultiplayerCheckTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    Win32StandIn::SetInternetStateForTests([this] { return internet; });
  }
  void TearDown() override {
    // The callback captures this fixture, so it must be removed before the fixture is destroyed.
    Win32StandIn::SetInternetStateForTests(nullptr);
    FreshRootTest::TearDown();
  }
  bool internet = true;
  VyrTest::SteamStandInScope steam;
};

TEST_F(MultiplayerCheckTest, TheFirstRelayCheckRunsAtOnceAndThenEveryThreeSeconds) {
  DskMultiplayerCheck check("Multiplayer check");
  // The constructor has already made the first query. The steps of 2.9 and 0.1 seconds then add up
  // to the three that trigger the second.
  EXPECT_EQ(Steam::StandIn().relayStatusQueries, 1u);
  EXPECT_TRUE(check.IsMultiplayerAvailable());
  check.Update(2.9f);
  EXPECT_EQ(Steam::StandIn().relayStatusQueries, 1u);
  check.Update(0.1f);
  EXPECT_EQ(Steam::StandIn().relayStatusQueries, 2u);
  EXPECT_FLOAT_EQ(check.lastStepSeconds, 0.1f);
}

TEST_F(MultiplayerCheckTest, ReasonsFollowWhatHasBeenMissingForFiveSeconds) {
  struct Case {
    const char* label;
    bool internet, loggedOn;
    Steam::ESteamNetworkingAvailability relay;
    bool available;
    const char* reason;
  };
  // The reason is filled in even when play is available, as the first row shows. A missing
  // connection outranks a missing login, and a missing login outranks the relay.
  const Case cases[] = {
      {"all up", true, true, Steam::k_ESteamNetworkingAvailability_Current, true, "mainmenu_multiplayer_no_sdr"},
      {"relay down", true, true, Steam::k_ESteamNetworkingAvailability_Failed, false, "mainmenu_multiplayer_no_sdr"},
      {"logged off", true, false, Steam::k_ESteamNetworkingAvailability_Current, false,
       "mainmenu_multiplayer_no_steam"},
      {"offline and logged off", false, false, Steam::k_ESteamNetworkingAvailability_Current, false,
       "mainmenu_multiplayer_no_internet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Everything is up while the check is constructed, because a connection it has never seen is
    // not held against it.
    internet = true;
    Steam::StandIn().loggedOn = true;
    DskMultiplayerCheck check;
    internet = c.internet;
    Steam::StandIn().loggedOn = c.loggedOn;
    Steam::StandIn().relayAvailability = c.relay;
    // Twelve half-second steps make six seconds, past the five of the test's name; the counter
    // still may not exceed its limit.
    for (int i = 0; i < 12; ++i) check.Update(0.5f);
    EXPECT_LE(check.noInternetSeconds, DskMultiplayerCheck::kLostAfterSeconds);
    EXPECT_EQ(check.IsMultiplayerAvailable(), c.available);
    EXPECT_EQ(check.GetUnavailableReason(), c.reason);
  }
  Steam::StandIn().relayAvailability = Steam::k_ESteamNetworkingAvailability_Failed;
  // The relay case above may have logged the same line, so the log is emptied to prove that
  // constructing a check is enough.
  log->lines.clear();
  DskMultiplayerCheck logged;
  EXPECT_TRUE(log->Contains("LogSdrAvailability -> We have tried for enough time"));
}

TEST_F(MultiplayerCheckTest, AMachineNeverSeenOnlineIsNotJudgedByItsConnection) {
  internet = false;
  DskMultiplayerCheck check;
  EXPECT_FALSE(check.internetSeen);
  EXPECT_TRUE(check.IsMultiplayerAvailable());
}

}  // namespace
