// The co-op connectivity check: its timers, its verdict and the reason it gives.
#include "game/rules/coop_net/multiplayer_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/coop_screens/connection_lost_transition.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "launcher/core/date_time.h"
#include "launcher/core/profile.h"
#include "launcher/core/timed_file.h"
#include "platform/win32/internet_state.h"
#include "tests/launcher/core/save_fixture.h"
#include "tests/support/fresh_root.h"
#include "tests/support/steam_standin.h"

namespace {

class MultiplayerCheckTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    Win32StandIn::SetInternetStateForTests([this] { return internet; });
  }
  void TearDown() override {
    // The callback holds `this`, so it must be removed here; left in place it would point to a
    // destroyed fixture once the test is over.
    Win32StandIn::SetInternetStateForTests(nullptr);
    FreshRootTest::TearDown();
  }
  bool internet = true;
  VyrTest::SteamStandInScope steam;
};

TEST_F(MultiplayerCheckTest, TheFirstRelayCheckRunsAtOnceAndThenEveryThreeSeconds) {
  DskMultiplayerCheck check("Multiplayer check");
  // One query before any Update call: the constructor makes the first one itself.
  EXPECT_EQ(Steam::StandIn().relayStatusQueries, 1u);
  EXPECT_TRUE(check.IsMultiplayerAvailable());
  // 2.9 s is short of the interval. The next 0.1 s brings the sum to 3.0, and the second query
  // belongs to that same update, so reaching the limit is enough.
  check.Update(2.9f);
  EXPECT_EQ(Steam::StandIn().relayStatusQueries, 1u);
  check.Update(0.1f);
  EXPECT_EQ(Steam::StandIn().relayStatusQueries, 2u);
  // The field holds the length of the latest step alone, not the 3.0 s accumulated so far.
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
  // The reasons have a precedence: the row with both internet and user missing names the internet.
  // The relay text is also the fallback, which is why the "all up" row expects it although
  // multiplayer is available; callers have to ask for availability first.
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
    // Each check is built with connection and user present, and only then loses them. A check
    // built offline would start with `internetSeen` false and would not be judged by the
    // connection at all.
    internet = true;
    Steam::StandIn().loggedOn = true;
    DskMultiplayerCheck check;
    internet = c.internet;
    Steam::StandIn().loggedOn = c.loggedOn;
    Steam::StandIn().relayAvailability = c.relay;
    // 12 steps of 0.5 s make 6 s, past the five-second limit and long enough for the relay queries
    // due at 3 s and 6 s to see the case's relay state.
    for (int i = 0; i < 12; ++i) check.Update(0.5f);
    // The counter stops at the limit instead of growing on to 6 in the offline row.
    EXPECT_LE(check.noInternetSeconds, DskMultiplayerCheck::kLostAfterSeconds);
    EXPECT_EQ(check.IsMultiplayerAvailable(), c.available);
    EXPECT_EQ(check.GetUnavailableReason(), c.reason);
  }
  // Here the relay is already down before construction, so the query made by the constructor has
  // to write the log line without any update.
  Steam::StandIn().relayAvailability = Steam::k_ESteamNetworkingAvailability_Failed;
  log->Clear();
  DskMultiplayerCheck logged;
  EXPECT_TRUE(log->Contains("LogSdrAvailability -> We have tried for enough time"));
}

TEST_F(MultiplayerCheckTest, TheConnectionLostBoxNamesWhatWentMissing) {
  struct Case {
    bool internet, loggedOn;
    const char* description;
  };
  // A lost connection alone, with the user still logged on, is reported as the relay; the internet
  // is named only when the user is missing too. The first row shows that the relay text is also
  // what remains when nothing is missing.
  const Case cases[] = {
      {true, true, "connection_lost_sdr"},
      {false, true, "connection_lost_sdr"},
      {true, false, "connection_lost_steam"},
      {false, false, "connection_lost_internet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    internet = true;
    Steam::StandIn().loggedOn = true;
    DskMultiplayerCheck check;
    internet = c.internet;
    Steam::StandIn().loggedOn = c.loggedOn;
    // 10 steps of 0.5 s reach exactly 5 s, so the limit itself already counts as lost.
    for (int i = 0; i < 10; ++i) check.Update(0.5f);
    // The strong reference adds a count to the one already taken for the caller. Releasing that
    // one leaves 1, and the box dies with this scope; without the release it would outlive every
    // iteration.
    Vyr::StrongRef<DskMessageBox> box(DskCreateConnectionLostBox(check));
    box->Release();  // the reference the check took for its caller
    EXPECT_EQ(box->GetRefCount(), 1);
    EXPECT_EQ(box->GetName(), "Message box");
    EXPECT_EQ(box->GetLabel(), "connection_lost_title");
    EXPECT_EQ(box->GetDescription()->GetLabel(), c.description);
    EXPECT_EQ(box->GetAcceptButton()->GetLabel(), "connection_lost_ok");
    // Only the accept button shows, so the player can acknowledge the loss but has nothing to
    // cancel.
    EXPECT_TRUE(box->IsShown(box->GetAcceptButton()));
    EXPECT_FALSE(box->IsShown(box->GetCancelButton()));
  }
}

TEST_F(MultiplayerCheckTest, AFailedRelaySetUpIsStartedAgainWhileAUserIsLoggedOn) {
  struct Case {
    const char* label;
    Steam::ESteamNetworkingAvailability config;
    bool loggedOn;
    bool retried;
  };
  // Three configuration states lead to a retry: Previously, Failed and CannotTry. Retrying and
  // Current are left alone, and the last row repeats the first without a user to show that the
  // log-on is a condition of its own.
  const Case cases[] = {
      {"config lost", Steam::k_ESteamNetworkingAvailability_Previously, true, true},
      {"config never came", Steam::k_ESteamNetworkingAvailability_Failed, true, true},
      {"config cannot be tried", Steam::k_ESteamNetworkingAvailability_CannotTry, true, true},
      {"config still retrying", Steam::k_ESteamNetworkingAvailability_Retrying, true, false},
      {"config fine", Steam::k_ESteamNetworkingAvailability_Current, true, false},
      {"config lost, nobody logged on", Steam::k_ESteamNetworkingAvailability_Previously, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Steam::StandIn().relayNetworkConfig = c.config;
    Steam::StandIn().loggedOn = c.loggedOn;
    Steam::StandIn().listenSocketsCreated = 0;
    Steam::StandIn().pingChecks = 0;
    log->Clear();
    DskMultiplayerCheck check;
    // No update has run yet: the retry is decided and carried out within the constructor.
    EXPECT_EQ(Steam::StandIn().listenSocketsCreated, c.retried ? 1u : 0u);
    // Through a temporary pool of its own, made and let go at once.
    EXPECT_EQ(log->Count("SteamP2PConnectionPool Connection pool created"), c.retried ? 1u : 0u);
    EXPECT_EQ(log->Count("SteamP2PConnectionPool Connection pool destroyed"), c.retried ? 1u : 0u);
    EXPECT_TRUE(Steam::StandIn().openListenSockets.empty()) << "the listener is closed at once";
    if (c.retried) {
      // ASSERT rather than EXPECT, because the lines below index both entries. The two time-outs
      // are in milliseconds, so 5000 is five seconds each for connecting and for an established
      // connection.
      ASSERT_EQ(Steam::StandIn().lastListenOptions.size(), 2u);
      EXPECT_EQ(Steam::StandIn().lastListenOptions[0].m_eValue, Steam::k_ESteamNetworkingConfig_TimeoutInitial);
      EXPECT_EQ(Steam::StandIn().lastListenOptions[1].m_eValue, Steam::k_ESteamNetworkingConfig_TimeoutConnected);
      EXPECT_EQ(Steam::StandIn().lastListenOptions[0].m_int32, 5000);
      EXPECT_EQ(Steam::StandIn().lastListenOptions[1].m_int32, 5000);
    }
    // Five seconds without a user: the ping data is refreshed instead, unless the set-up is retried.
    for (int i = 0; i < 4; ++i) check.Update(1.5f);
    // 4 steps of 1.5 s make 6 s. Only the last row, with neither retry nor user, expects ping
    // checks; the logged-on rows without a retry expect none.
    EXPECT_EQ(Steam::StandIn().pingChecks > 0, !c.retried && !c.loggedOn) << Steam::StandIn().pingChecks;
  }

  Steam::StandIn().relayNetworkConfig = Steam::k_ESteamNetworkingAvailability_Previously;
  Steam::StandIn().loggedOn = true;
  // The refusal stays switched on until the end of the test, so it comes after the table, whose
  // retries need a working listener.
  Steam::StandIn().failListenSocket = true;
  log->Clear();
  DskMultiplayerCheck refused;
  EXPECT_TRUE(log->Contains(" -> failed to create listen socket"));
}

TEST_F(MultiplayerCheckTest, AnAvailableRelayLogsNothing) {
  // Attempting has to stay last in this list: the log is cleared at the top of every pass, and the
  // check after the loop reads what the final pass left.
  for (auto relay : {Steam::k_ESteamNetworkingAvailability_Current, Steam::k_ESteamNetworkingAvailability_Attempting}) {
    Steam::StandIn().relayAvailability = relay;
    log->Clear();
    DskMultiplayerCheck check;
    EXPECT_EQ(log->Contains("LogSdrAvailability -> "), relay != Steam::k_ESteamNetworkingAvailability_Current);
  }
  EXPECT_TRUE(log->Contains("LogSdrAvailability -> We're actively trying now, but are not yet successful., "));
}

TEST_F(MultiplayerCheckTest, AMachineNeverSeenOnlineIsNotJudgedByItsConnection) {
  // Set before construction, so the check has not seen a connection even once.
  internet = false;
  DskMultiplayerCheck check;
  EXPECT_FALSE(check.internetSeen);
  EXPECT_TRUE(check.IsMultiplayerAvailable());
}

// The reconnect cookie in the current profile's files.
class ReconnectCookieTest : public LauncherTest::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    // The clock reads `now` through the captured fixture on each call, so a test moves time by
    // changing the member.
    OrvClock::SetSource([this] { return std::chrono::system_clock::time_point(std::chrono::seconds(now)); });
    ASSERT_NE(OrvProfile::CreateProfile("Ann"), nullptr);
    check = new DskMultiplayerCheck("Multiplayer check");
  }
  void TearDown() override {
    // The check goes before the clock source and the save fixture it was used with are taken down.
    check.Reset();
    OrvClock::SetSource(nullptr);
    SaveFixture::TearDown();
  }
  void StoreText(const std::string& text, int64_t seconds = 1800) {
    OrvUtils::WriteTimedFile(text, DskMultiplayerCheck::kCookieFile, seconds);
    // The write is finished by the save thread; loading without this wait could still find the
    // previous text.
    manager->WaitForSaveThread();
  }

  int64_t now = 1700000000;
  Vyr::StrongRef<DskMultiplayerCheck> check;
};

TEST_F(ReconnectCookieTest, TheTextIsReadIntoACookieOrIntoNone) {
  struct Case {
    const char* text;
    std::optional<DskReconnectCookie> expected;
  };
  auto cookie = [](const char* save, uint64_t lobby, int32_t variant) {
    return std::optional<DskReconnectCookie>(DskReconnectCookie{save, Vyr::VariantId(lobby), variant});
  };
  // Two fields are required, the third is optional and defaults to 0, and anything after it is
  // ignored. The variant must be exactly 0 or 1, and an empty third field is rejected. The lobby
  // is read leniently: "77x" gives 77 and "lobby" gives 0.
  const Case cases[] = {
      {"abc;123", cookie("abc", 123, 0)},
      {"abc;123;x", std::nullopt},
      {"abc;123;1", cookie("abc", 123, 1)},
      {"abc;123;0", cookie("abc", 123, 0)},
      {"abc;123;2", std::nullopt},
      {"abc;123;-7", std::nullopt},
      {"abc;123;1;more", cookie("abc", 123, 1)},
      {"abc;123;4;more", std::nullopt},
      {"abc;123;", std::nullopt},
      {"abc;123;2x", std::nullopt},
      {"abc;123; 2", std::nullopt},
      {"abc;123;2147483647", std::nullopt},
      {"abc;123;-2147483648", std::nullopt},
      {"abc;123;2147483648", std::nullopt},
      {"abc;18446744073709551615;1", cookie("abc", UINT64_MAX, 1)},
      {"abc;lobby;1", cookie("abc", 0, 1)},
      {"abc;77x;1", cookie("abc", 77, 1)},
      {";;", std::nullopt},
      {";5", cookie("", 5, 0)},
      {"abc", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StoreText(c.text);
    // A different cookie is already held, so a rejected text must clear it and not merely return
    // nothing.
    check->reconnectCookie = DskReconnectCookie{"stale", Vyr::VariantId(uint64_t(9)), 9};
    EXPECT_EQ(check->LoadReconnectCookie(), c.expected);
    EXPECT_EQ(check->reconnectCookie, c.expected);
  }
}

TEST_F(ReconnectCookieTest, ASavedCookieCountsForHalfAnHourAndDeletingLeavesTheHeldOne) {
  const DskReconnectCookie saved{"20261215132400", Vyr::VariantId(uint64_t(109775241058000123)), 1};
  check->SaveReconnectCookie(saved);
  EXPECT_EQ(check->reconnectCookie, std::optional<DskReconnectCookie>(saved));
  manager->WaitForSaveThread();
  EXPECT_EQ(OrvUtils::ReadTimedFile(DskMultiplayerCheck::kCookieFile),
            std::optional<std::string>("20261215132400;109775241058000123;1"));

  // Dropping the held cookie makes sure that the next load takes its value from the file.
  check->reconnectCookie.reset();
  // The lifetime excludes its end: 1799 s after saving the cookie still loads, at 1800 s it does
  // not.
  now += 1799;
  EXPECT_EQ(check->LoadReconnectCookie(), std::optional<DskReconnectCookie>(saved));
  now += 1;
  EXPECT_EQ(check->LoadReconnectCookie(), std::nullopt) << "expired after 1800 s";

  // Back at the time of saving, the same file is valid again, so the expired load has not removed
  // it. This load also restores the held cookie that deletion must leave untouched.
  now -= 1800;
  check->LoadReconnectCookie();
  check->DeleteReconnectCookie();
  manager->WaitForSaveThread();
  EXPECT_EQ(check->reconnectCookie, std::optional<DskReconnectCookie>(saved));
  Vyr::VectorFile* file = manager->LoadProfileFile(DskMultiplayerCheck::kCookieFile);
  EXPECT_EQ(file, nullptr) << "the file is gone";
  if (file) file->Release();
  EXPECT_EQ(check->LoadReconnectCookie(), std::nullopt);
  EXPECT_FALSE(log->Contains(" E. "));
}

}  // namespace
