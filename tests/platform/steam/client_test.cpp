/*
 * Checks that several simulated Steam users live side by side in one process without mixing their
 * state. A ClientScope makes one client current until it ends, and the Steam interfaces, StandIn()
 * and the callback queue then act for that client. Tests therefore switch scopes to act as one
 * user and look for effects on the other. SteamAPI_RunCallbacks serves the current client, whereas
 * the fixture's Pump is used where both need serving.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/steam/steam_api.h"
#include "tests/support/stand_in_users.h"

namespace {

using namespace Steam;

// Registers with whichever client is current when it is constructed, so create it inside that
// client's scope. The callback holds the object's address, so the object must not move. Being
// declared after seen, cb is destroyed first, and no event can reach a dead vector.
struct OverlayWatcher {
  std::vector<int> seen;
  void On(GameOverlayActivated_t* d) { seen.push_back(d->m_bActive); }
  CCallback<OverlayWatcher, GameOverlayActivated_t> cb{this, &OverlayWatcher::On};
};

using ClientTest = VyrTest::StandInUsers;

TEST_F(ClientTest, EachClientIsAUserOfItsOwn) {
  Client& a = AddUser(7);
  Client& b = AddUser(8);
  {
    ClientScope scope(a);
    EXPECT_EQ(SteamUser()->GetSteamID().GetAccountID(), 7u);
    StandIn().persona = "Ada";
    {
      ClientScope inner(b);
      EXPECT_EQ(SteamUser()->GetSteamID().GetAccountID(), 8u);
      // The name set for the outer client does not show here: this one still has its default.
      EXPECT_STREQ(SteamFriends()->GetPersonaName(), "Player");
    }
    // The outer scope is current again.
    EXPECT_STREQ(SteamFriends()->GetPersonaName(), "Ada");
  }
  EXPECT_EQ(&CurrentClient(), &DefaultClient());
  // Shutting one user down leaves the other running.
  {
    ClientScope scope(a);
    SteamAPI_Shutdown();
    EXPECT_EQ(SteamUser(), nullptr);
  }
  ClientScope scope(b);
  EXPECT_NE(SteamUser(), nullptr);
}

TEST_F(ClientTest, CallbacksReachOnlyTheClientTheyWereRegisteredWith) {
  Client& a = AddUser();
  Client& b = AddUser();
  Pump();  // the statistics each start hands over
  std::unique_ptr<OverlayWatcher> onA, onB;
  {
    ClientScope scope(a);
    onA = std::make_unique<OverlayWatcher>();
    // Queued for the first client but not run, so it must still be waiting after the second client
    // has run its own callbacks.
    SimulateOverlay(true);
  }
  {
    ClientScope scope(b);
    onB = std::make_unique<OverlayWatcher>();
    SimulateOverlay(false);
    SteamAPI_RunCallbacks();
  }
  EXPECT_TRUE(onA->seen.empty());
  EXPECT_EQ(onB->seen, std::vector<int>{0});
  {
    ClientScope scope(a);
    EXPECT_EQ(PendingCallbackCount(), 1u);
    SimulateOverlay(false);
  }
  // A receiver destroyed while another client is current is gone from its own client too.
  {
    ClientScope scope(b);
    onA.reset();
  }
  ClientScope scope(a);
  // Two overlay events are waiting here and their receiver is gone. Both must be dropped from the
  // queue without a call into the freed watcher.
  SteamAPI_RunCallbacks();
  EXPECT_EQ(onB->seen, std::vector<int>{0});
  EXPECT_EQ(PendingCallbackCount(), 0u);
}

TEST_F(ClientTest, CallResultsAreNumberedPerClient) {
  struct Results {
    std::vector<EResult> seen;
    void On(GlobalStatsReceived_t* d, bool) { seen.push_back(d->m_eResult); }
    CCallResult<Results, GlobalStatsReceived_t> result;
  };
  Client& a = AddUser();
  Client& b = AddUser();
  // Must outlive the Pump below, as the pending call results point into them.
  Results onA, onB;
  {
    ClientScope scope(a);
    // Failing one client alone makes the two outcomes differ, so a result delivered to the wrong
    // client would show in both lists.
    StandIn().failGlobalStats = true;
    onA.result.Set(SteamUserStats()->RequestGlobalStats(1), &onA, &Results::On);
  }
  {
    ClientScope scope(b);
    onB.result.Set(SteamUserStats()->RequestGlobalStats(1), &onB, &Results::On);
  }
  Pump();
  EXPECT_EQ(onA.seen, std::vector<EResult>{k_EResultFail});
  EXPECT_EQ(onB.seen, std::vector<EResult>{k_EResultOK});
}

TEST_F(ClientTest, FriendsAreTheImmediateFriendsTheStandInIsGiven) {
  Client& a = AddUser(7);
  ClientScope scope(a);
  // Friends are given as bare account numbers, while queries take full ids. CSteamID(8) below
  // holds the same number without the bits that mark an individual account, and so matches nobody.
  StandIn().friends = {8};
  struct Case {
    CSteamID id;
    int flags;
    bool expected;
  };
  const Case cases[] = {
      {CSteamID::FromAccount(8), k_EFriendFlagImmediate, true},
      {CSteamID::FromAccount(8), 0, false},                        // no kind asked for
      {CSteamID::FromAccount(9), k_EFriendFlagImmediate, false},   // not a friend
      {CSteamID(8), k_EFriendFlagImmediate, false},                // not an individual account's id
  };
  for (const Case& c : cases) EXPECT_EQ(SteamFriends()->HasFriend(c.id, c.flags), c.expected) << c.id.ConvertToUint64();
  EXPECT_EQ(SteamFriends()->GetFriendRelationship(CSteamID::FromAccount(8)), k_EFriendRelationshipFriend);
  SteamFriends()->SetPlayedWith(CSteamID::FromAccount(9));
  // An id that names no account is ignored. Account 9 is kept although it is no friend.
  SteamFriends()->SetPlayedWith(CSteamID());
  EXPECT_EQ(StandIn().playedWith, std::vector<CSteamID>{CSteamID::FromAccount(9)});
}

}  // namespace
