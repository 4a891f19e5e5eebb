#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/steam_input_source.h"
#include "engine/online/steam_api.h"
#include "engine/online/steam_game_invite_event_param.h"
#include "engine/online/steam_game_invite_rich_presence_event_param.h"
#include "engine/online/steam_multiplayer.h"
#include "engine/online/steam_stats_event_param.h"
#include "platform/xinput/steam_input.h"
#include "tests/support/fresh_root.h"

namespace {

namespace fs = std::filesystem;
using Vyr::VyrSteamAPI;

// A copy of what an event carried, so that tests can check it after the event and its parameter
// object are gone.
struct Received {
  // Address of the event's kind object; tests compare it with the address of the expected one,
  // such as &VyrSteamStatsEvent.
  const void* kind;
  int32_t param;
  std::string paramClass;
  // Hold the game id for a statistics event, or the friend and lobby ids for a lobby invite; 0
  // when the event has neither.
  uint64_t a = 0, b = 0;
  std::string text;
};

// Writes into a list owned by the test, which has to outlive the listener. The parameter object
// arrives as the event's sender, and its class decides which fields get filled.
class RecordingListener : public Vyr::Object {
 public:
  explicit RecordingListener(std::vector<Received>* out, std::string name = "listener")
      : Object(std::move(name)), out_(out) {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    auto* e = static_cast<Vyr::Event*>(event);
    // An event without a sender is recorded with an empty class name.
    Received r{e->kind, e->param, e->sender ? e->sender->GetClassName() : "", 0, 0, ""};
    if (auto* stats = Vyr::Cast<Vyr::VyrSteamStatsEventParam>(e->sender)) r.a = stats->gameId;
    if (auto* invite = Vyr::Cast<Vyr::VyrSteamGameInviteEventParam>(e->sender)) {
      r.a = invite->friendId;
      r.b = invite->lobbyId;
    }
    if (auto* rp = Vyr::Cast<Vyr::VyrSteamGameInviteRichPresenceEventParam>(e->sender)) r.text = rp->connect;
    out_->push_back(r);
    return 0;
  }

 private:
  std::vector<Received>* out_;
};

class SteamApiTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    Steam::ResetStandIn();
    // The folder is named after the running test, so tests don't see each other's saved
    // statistics. VYR_TEST_TMP picks the parent folder, with the system's temporary folder as the
    // fallback.
    const char* base = std::getenv("VYR_TEST_TMP");
    store = (fs::path(base ? base : fs::temp_directory_path().string()) / "steam_api" /
             ::testing::UnitTest::GetInstance()->current_test_info()->name())
                .string();
    // Clears what an earlier run of the same test left behind; a path that doesn't exist is no
    // error.
    fs::remove_all(store);
    ::setenv("VYR_STEAM_STORE", store.c_str(), 1);
    ::setenv("VYR_STEAM_ACCOUNT", "4021", 1);
    ::setenv("VYR_STEAM_LANGUAGE", "english", 1);
  }
  void TearDown() override {
    // Deleting a null instance does nothing, so tests that destroyed the object themselves end
    // here without trouble.
    delete Vyr::VyrExtPlatformFeaturesAPI::Instance();
    Steam::SteamAPI_Shutdown();
    Steam::ResetStandIn();
    ::unsetenv("VYR_STEAM_STORE");
    ::unsetenv("VYR_STEAM_ACCOUNT");
    ::unsetenv("VYR_STEAM_LANGUAGE");
    FreshRootTest::TearDown();
  }
  // The caller gets a plain pointer and doesn't own it; TearDown or the root deletes the object.
  VyrSteamAPI* Start() {
    auto* api = new VyrSteamAPI;
    EXPECT_TRUE(api->Init());
    return api;
  }
  std::string store;
};

TEST_F(SteamApiTest, StartBecomesThePlatformInstanceAndTheRootDeletesIt) {
  // The constructor alone registers the instance; Init then connects to Steam, so the account id
  // is still 0 in between.
  auto* api = new VyrSteamAPI;
  EXPECT_EQ(Vyr::VyrExtPlatformFeaturesAPI::Instance(), api);
  EXPECT_EQ(VyrSteamAPI::Instance(), api);
  EXPECT_EQ(VyrSteamAPI::GetLocalAccountId(), 0u);  // no Steam yet
  ASSERT_TRUE(api->Init());
  EXPECT_TRUE(api->IsAvailable());
  // Positions are stored plus one, so that 0 can mean "not logged" even for the first line.
  size_t calling = 0, success = 0;
  for (size_t i = 0; i < log->lines.size(); ++i) {
    if (log->lines[i].find("Calling Steam, is anybody there?") != std::string::npos) calling = i + 1;
    if (log->lines[i].find("Success!") != std::string::npos) success = i + 1;
  }
  EXPECT_GT(calling, 0u);
  EXPECT_GT(success, calling);
  EXPECT_EQ(VyrSteamAPI::GetLocalAccountId(), 4021u);
  EXPECT_EQ(VyrSteamAPI::GetPersonaName(), "Player");
  EXPECT_FALSE(VyrSteamAPI::IsOverlayEnabled());

  // Destroying the root takes the Steam object with it, and that in turn shuts Steam down. `api`
  // is dangling from here on.
  Vyr::Singleton<Vyr::Root>::DestroyCurrent();
  EXPECT_EQ(Vyr::VyrExtPlatformFeaturesAPI::Instance(), nullptr);
  EXPECT_EQ(VyrSteamAPI::Instance(), nullptr);
  EXPECT_EQ(Steam::SteamUser(), nullptr);  // shut down
  // The fixture's pointer still leads to the destroyed root, so it is replaced before TearDown
  // runs.
  root = Vyr::Root::Get();
}

TEST_F(SteamApiTest, SteamInputSourceJoinsTheRootWhenSteamInputExists) {
  Steam::SteamInputFeed feed;
  Steam::SetSteamInput(&feed);
  Start();
  std::vector<Vyr::Object*> sources;
  root->EnumObjects(Vyr::Root::INPUT_SOURCES, sources);
  // Detached before the first ASSERT, which may leave the test early while `feed` is a local about
  // to end.
  Steam::SetSteamInput(nullptr);
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0]->GetName(), "steaminput");
  EXPECT_NE(Vyr::Cast<Vyr::SteamInputSource>(sources[0]), nullptr);
}

TEST_F(SteamApiTest, TimeScaleStopsOnlyBehindAFullScreenOverlay) {
  VyrSteamAPI* api = Start();
  struct Case {
    bool overlay, bigPicture, vr, deck;
    float expected;
  };
  // The time scale drops to 0 only when the overlay is open and at least one of Big Picture, VR or
  // Deck is set. The first case has all three but no overlay and stays at 1; the second has the
  // overlay alone and stays at 1 too.
  const Case cases[] = {
      {false, true, true, true, 1.0f}, {true, false, false, false, 1.0f}, {true, true, false, false, 0.0f},
      {true, false, true, false, 0.0f}, {true, false, false, true, 0.0f},
  };
  // What the object should still report after an overlay change is raised and before Update
  // delivers it; no overlay is open at the start.
  bool previous = false;
  for (const Case& c : cases) {
    Steam::StandIn().bigPicture = c.bigPicture;
    Steam::StandIn().vr = c.vr;
    Steam::StandIn().steamDeck = c.deck;
    Steam::SimulateOverlay(c.overlay);
    EXPECT_EQ(api->IsOverlayActive(), previous) << "callbacks wait for the tick";
    api->Update(0.016f);
    EXPECT_EQ(api->IsOverlayActive(), c.overlay);
    EXPECT_EQ(api->GetTimeScale(), c.expected);
    previous = c.overlay;
  }
}

TEST_F(SteamApiTest, StatisticsEventsReachLiveListenersAndGlobalStatsFollow) {
  VyrSteamAPI* api = Start();
  std::vector<Received> first, second, gone;
  Vyr::StrongRef<RecordingListener> a(new RecordingListener(&first, "achievements"));
  Vyr::StrongRef<RecordingListener> b(new RecordingListener(&second));
  // Registered between the other two, so that its death leaves a gap in the middle of the list and
  // the listener after it must still be reached.
  Vyr::StrongRef<RecordingListener> c(new RecordingListener(&gone));
  EXPECT_TRUE(api->AddAchievementListener(a.Get()));
  EXPECT_TRUE(api->AddAchievementListener(c.Get()));
  EXPECT_TRUE(api->AddAchievementListener(b.Get()));
  // Adding the same listener twice is refused and logged, and the listener still gets each event
  // once, as the counts below show.
  EXPECT_FALSE(api->AddAchievementListener(a.Get()));
  EXPECT_TRUE(log->Contains("Steam API: failed to register achievement listener achievements (RecordingListener)") ||
              log->Contains("Steam API: failed to register achievement listener achievements ("));
  // Drops the test's last reference. The list must not keep the listener alive or call it
  // afterwards, so `gone` has to stay empty.
  c.Reset();

  api->Update(0.016f);  // the user statistics sent at the start arrive
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].kind, &Vyr::VyrSteamStatsEvent);
  EXPECT_EQ(first[0].param, 1);
  EXPECT_EQ(first[0].paramClass, "VyrSteamStatsEventParam");
  EXPECT_EQ(second.size(), 1u);  // a listener answering 0 does not stop the others
  EXPECT_TRUE(gone.empty());
  EXPECT_FALSE(log->Contains("Global stats successfully received"));

  api->Update(0.016f);  // requests the global statistics
  api->Update(0.016f);  // their result and callback arrive
  EXPECT_TRUE(log->Contains("Global stats successfully received"));
  // One event for the user's statistics and one for the global ones.
  EXPECT_EQ(first.size(), 2u);
  api->Update(0.016f);
  EXPECT_EQ(first.size(), 2u);  // requested once per user-statistics arrival
}

TEST_F(SteamApiTest, GlobalStatsFailureAndLoggedOffUser) {
  VyrSteamAPI* api = Start();
  Steam::StandIn().failGlobalStats = true;
  // Three ticks are needed: the user's statistics arrive, the global ones are requested, and then
  // the failed answer comes in.
  api->Update(0.016f);
  api->Update(0.016f);
  api->Update(0.016f);
  EXPECT_TRUE(log->Contains("Failed to retrieve global stats"));

  // The failure line above also contains "global stats", so it has to go before the check that
  // nothing of the kind is logged.
  log->Clear();
  Steam::StandIn().loggedOn = false;
  // Asks for the user's statistics again, which would normally lead to a new global request; with
  // the user logged off none is sent, so nothing is left pending after the ticks.
  Steam::SteamUserStats()->RequestCurrentStats();
  api->Update(0.016f);
  api->Update(0.016f);
  api->Update(0.016f);
  EXPECT_FALSE(log->Contains("global stats"));
  EXPECT_EQ(Steam::PendingCallbackCount(), 0u);
}

TEST_F(SteamApiTest, InviteEventsCarryTheirParameters) {
  VyrSteamAPI* api = Start();
  std::vector<Received> got;
  Vyr::StrongRef<RecordingListener> menu(new RecordingListener(&got, "menu"));
  EXPECT_TRUE(api->AddLobbyInviteListener(menu.Get()));
  EXPECT_FALSE(api->AddLobbyInviteListener(menu.Get()));
  EXPECT_TRUE(log->Contains("Steam API: failed to register game lobby invite listener menu ("));
  // The lobby comes first and the friend second here, while the recorded event has the friend in
  // `a` and the lobby in `b`.
  Steam::SimulateLobbyInvite(Steam::CSteamID(0x0186000000000099ull), Steam::CSteamID::FromAccount(7));
  Steam::SimulateRichPresenceInvite(Steam::CSteamID::FromAccount(8), "+connect_lobby 12345");
  api->Update(0.016f);
  // Statistics from the start may arrive in the same tick. Dropping them leaves the invites at
  // positions 0 and 1, in the order they were raised.
  std::erase_if(got, [](const Received& r) { return r.kind == &Vyr::VyrSteamStatsEvent; });
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, &Vyr::VyrSteamGameInviteEvent);
  EXPECT_EQ(got[0].a, Steam::CSteamID::FromAccount(7).ConvertToUint64());
  EXPECT_EQ(got[0].b, 0x0186000000000099ull);
  EXPECT_EQ(got[1].kind, &Vyr::VyrSteamGameInviteRichPresenceEvent);
  EXPECT_EQ(got[1].text, "+connect_lobby 12345");
}

TEST_F(SteamApiTest, GamepadTextIsKeptUntilTaken) {
  // The keyboard hooks without a Steam object: no keyboard, no text.
  EXPECT_FALSE(VyrSteamAPI::UsesGamepadTextInput());
  // Must be harmless without an object: nothing opens, and the text taken afterwards is empty.
  VyrSteamAPI::ShowGamepadTextInputFor(0, false, 5, "old", "Name");
  EXPECT_EQ(VyrSteamAPI::TakeGamepadText(), "");

  VyrSteamAPI* api = Start();
  Steam::StandIn().bigPicture = true;
  VyrSteamAPI::ShowGamepadTextInputFor(0, false, 5, "old", "Name");
  EXPECT_EQ(Steam::StandIn().gamepadInputsShown, 1u);
  EXPECT_EQ(Steam::StandIn().lastExistingText, "old");
  EXPECT_EQ(Steam::StandIn().lastMaxChars, 5u);
  Steam::SimulateGamepadTextSubmitted("Hello world");
  api->Update(0.016f);
  // The submitted text is cut to the limit of 5 characters given when the keyboard was opened.
  EXPECT_EQ(VyrSteamAPI::TakeGamepadText(), "Hello");
  // Counts the terminating zero: five characters of "Hello" plus one.
  EXPECT_EQ(api->GetEnteredTextLength(), 6u);
  // The static call above already took the text, and taking it empties it.
  EXPECT_EQ(api->TakeEnteredText(), "");

  // Dismissed: nothing new.
  api->ShowGamepadTextInput(0, 0, 5, "", "");
  Steam::SimulateGamepadTextDismissed();
  api->Update(0.016f);
  EXPECT_EQ(api->TakeEnteredText(), "");

  // The text cannot be fetched: nothing stored, the length stays.
  api->ShowGamepadTextInput(0, 0, 5, "", "");
  Steam::StandIn().failGetEnteredText = true;
  Steam::SimulateGamepadTextSubmitted("abc");
  api->Update(0.016f);
  EXPECT_EQ(api->TakeEnteredText(), "");
  // Still the 6 from "Hello"; a successful fetch of "abc" would have made it 4.
  EXPECT_EQ(api->GetEnteredTextLength(), 6u);

  // The largest limit does not size the buffer.
  Steam::StandIn().failGetEnteredText = false;
  // One more than this limit for the terminator would wrap round to 0 in 32 bits, so the limit
  // can't be used as a size; the length of 4 below is "abc" plus its terminator.
  api->ShowGamepadTextInput(0, 1, 0xffffffffu, "", "");
  Steam::SimulateGamepadTextSubmitted("abc");
  api->Update(0.016f);
  EXPECT_EQ(api->TakeEnteredText(), "abc");
  EXPECT_EQ(api->GetEnteredTextLength(), 4u);
}

TEST_F(SteamApiTest, GamepadKeyboardOnlyForASteamPadInBigPicture) {
  VyrSteamAPI* api = Start();
  // A source of the test's own, which the root doesn't know; it is here to supply a Steam
  // controller as the active pad.
  Vyr::SteamInputSource source;
  Vyr::InputState& input = root->GetInputState();
  input.padMode = 1;
  input.activePad = &source.Controller(0);
  Steam::StandIn().bigPicture = true;
  EXPECT_TRUE(api->ShouldUseGamepadTextInput());
  input.padMode = 0;  // the mouse was used
  EXPECT_FALSE(api->ShouldUseGamepadTextInput());
  input.padMode = 1;
  Steam::StandIn().bigPicture = false;
  EXPECT_FALSE(api->ShouldUseGamepadTextInput());
  EXPECT_EQ(Steam::StandIn().floatingInputsShown, 0u);
  // On a Deck the floating keyboard opens instead.
  Steam::StandIn().bigPicture = true;
  Steam::StandIn().steamDeck = true;
  // The question has a side effect: on a Deck it opens the floating keyboard itself and answers
  // false, so the caller doesn't show the Big Picture one as well.
  EXPECT_FALSE(api->ShouldUseGamepadTextInput());
  EXPECT_EQ(Steam::StandIn().floatingInputsShown, 1u);
  // The root's input state outlives `source`, so it must not keep a pointer to one of its
  // controllers.
  input.activePad = nullptr;
}

TEST_F(SteamApiTest, RichPresenceStatus) {
  VyrSteamAPI* api = Start();
  EXPECT_EQ(api->GetRichPresenceStatus(), 0);
  EXPECT_TRUE(api->SetRichPresenceStatus(1));
  EXPECT_EQ(Steam::StandIn().richPresence["steam_display"], "#Status_1");
  EXPECT_EQ(Steam::StandIn().richPresence["status"], VyrSteamAPI::kStatusLine);
  // Removes the line so that a second write would be visible; the count of 0 below shows that
  // there is none.
  Steam::StandIn().richPresence.erase("status");
  EXPECT_TRUE(api->SetRichPresenceStatus(12));
  EXPECT_EQ(Steam::StandIn().richPresence["steam_display"], "#Status_12");
  EXPECT_EQ(Steam::StandIn().richPresence.count("status"), 0u);  // set once per process
  Steam::StandIn().failRichPresence = true;
  EXPECT_FALSE(api->SetRichPresenceStatus(3));
  // A refused status is not remembered: the object still reports 12, the last one that Steam
  // accepted.
  EXPECT_EQ(api->GetRichPresenceStatus(), 12);
}

TEST_F(SteamApiTest, AchievementsAndProgress) {
  EXPECT_FALSE(VyrSteamAPI::UnlockAchievement(2, 3, 1));  // no Steam: quietly false
  // The middle number is padded to at least two digits, so 3 becomes 03 while 123 stays as it is.
  // These strings have to match the names known to Steam exactly.
  EXPECT_EQ(VyrSteamAPI::AchievementName(2, 3, 1), "achiev_2_03_1");
  EXPECT_EQ(VyrSteamAPI::ProgressStatName(2, 3), "achiev_2_03");
  EXPECT_EQ(VyrSteamAPI::AchievementName(11, 123, 3), "achiev_11_123_3");
  Start();
  EXPECT_TRUE(VyrSteamAPI::UnlockAchievement(2, 3, 1));
  EXPECT_EQ(Steam::StandIn().achievements.count("achiev_2_03_1"), 1u);
  EXPECT_EQ(Steam::StandIn().storeCount, 1u);

  Steam::StandIn().stats["achiev_2_03"] = 7;
  // Progress never goes down: a 5 against the stored 7 succeeds but leaves the 7, while the 7
  // against a stored 5 below is written.
  EXPECT_TRUE(VyrSteamAPI::SetAchievementProgress(2, 3, 5));
  EXPECT_EQ(Steam::StandIn().stats["achiev_2_03"], 7);
  Steam::StandIn().stats["achiev_2_03"] = 5;
  EXPECT_TRUE(VyrSteamAPI::SetAchievementProgress(2, 3, 7));
  EXPECT_EQ(Steam::StandIn().stats["achiev_2_03"], 7);
  EXPECT_EQ(Steam::StandIn().storeCount, 1u);  // progress is not stored by itself

  struct Failure {
    bool Steam::StandInState::*flag;
    bool unlock;
    const char* line;
  };
  const Failure failures[] = {
      {&Steam::StandInState::failSetAchievement, true, "Steam API: failed to unlock achievement (achiev_2_04_2)"},
      {&Steam::StandInState::failStoreStats, true, "Steam API: failed to store achievement (achiev_2_04_2)"},
      {&Steam::StandInState::failGetStat, false, "Steam API: failed to fetch achievement progress (achiev_2_04)"},
      {&Steam::StandInState::failSetStat, false, "Steam API: failed to set achievement progress (achiev_2_04)"},
  };
  for (const Failure& f : failures) {
    Steam::StandIn().*f.flag = true;
    EXPECT_FALSE(f.unlock ? VyrSteamAPI::UnlockAchievement(2, 4, 2) : VyrSteamAPI::SetAchievementProgress(2, 4, 9));
    EXPECT_TRUE(log->Contains(f.line)) << f.line;
    // Switched off again so that the next case meets only its own fault.
    Steam::StandIn().*f.flag = false;
  }
}

TEST_F(SteamApiTest, ShutdownStoresProgressAndReportsAFailedStore) {
  Start();
  EXPECT_TRUE(VyrSteamAPI::SetAchievementProgress(1, 2, 40));
  // Setting progress doesn't store it, so the 40 reaches the file only because the object stores
  // the statistics when it is destroyed.
  delete Vyr::VyrExtPlatformFeaturesAPI::Instance();
  EXPECT_TRUE(fs::exists(fs::path(store) / "stats_4021.txt"));

  Start();
  int32_t value = 0;
  // The second session finds the value under the name built from 1 and 2, with the 2 padded to 02.
  ASSERT_TRUE(Steam::SteamUserStats()->GetStat("achiev_1_02", &value));
  EXPECT_EQ(value, 40);
  Steam::StandIn().failStoreStats = true;
  delete Vyr::VyrExtPlatformFeaturesAPI::Instance();
  EXPECT_TRUE(log->Contains("Steam API: failed to store stats (0)"));
}

TEST_F(SteamApiTest, GameLanguageCodes) {
  // Without a running Steam there is no language to report, which is different from an empty code.
  EXPECT_EQ(VyrSteamAPI::GetGameLanguageCode(), std::nullopt);
  // Steam's names are turned into the game's own codes. A name without a code comes back
  // unchanged, as latam does, and so does English with a capital letter.
  const std::pair<const char*, const char*> cases[] = {
      {"brazilian", "br"}, {"koreana", "kr"}, {"german", "de"},  {"schinese", "sc"},
      {"ukrainian", "ua"}, {"latam", "latam"}, {"English", "English"},
  };
  for (const auto& [steamName, code] : cases) {
    ::setenv("VYR_STEAM_LANGUAGE", steamName, 1);
    // Steam is started and stopped for each case so that it picks up the changed variable; no
    // Steam object is needed, as the lookup is static.
    ASSERT_TRUE(Steam::SteamAPI_Init());
    EXPECT_EQ(VyrSteamAPI::GetGameLanguageCode(), std::string(code)) << steamName;
    Steam::SteamAPI_Shutdown();
  }
}

TEST_F(SteamApiTest, LeaderboardExclusionFollowsTheLocalAccount) {
  VyrSteamAPI* api = Start();
  // The list lacks the local account 4021, so the user isn't excluded until that number is added.
  api->SetLeaderboardExcludedAccounts({10, 20});
  EXPECT_FALSE(api->IsLeaderboardExcludedUser());
  api->AddLeaderboardExcludedAccount(4021);
  EXPECT_TRUE(api->IsLeaderboardExcludedUser());
}

TEST_F(SteamApiTest, MultiplayerInitRoutesNetworkingOutputToTheLog) {
  Start();
  Vyr::SteamMultiplayer().Init();
  EXPECT_EQ(Steam::StandIn().pingChecks, 1u);
  EXPECT_EQ(Steam::StandIn().debugLevel, Steam::k_ESteamNetworkingSocketsDebugOutputType_Msg);
  struct Case {
    Steam::ESteamNetworkingSocketsDebugOutputType level;
    // The tag is compared with its spaces and full stop, just as it stands in the log line.
    const char* tag;  // the root's level tag, or null for no line
  };
  // Important output is logged as information although it isn't an error, and Verbose, which lies
  // beyond the Msg level asked for at Init, gives no line at all.
  const Case cases[] = {
      {Steam::k_ESteamNetworkingSocketsDebugOutputType_Bug, " E. "},
      {Steam::k_ESteamNetworkingSocketsDebugOutputType_Error, " E. "},
      {Steam::k_ESteamNetworkingSocketsDebugOutputType_Important, " I. "},
      {Steam::k_ESteamNetworkingSocketsDebugOutputType_Warning, " W. "},
      {Steam::k_ESteamNetworkingSocketsDebugOutputType_Msg, " I. "},
      {Steam::k_ESteamNetworkingSocketsDebugOutputType_Verbose, nullptr},
  };
  for (const Case& c : cases) {
    // Each case expects exactly one line or none, so lines from the case before must not be
    // counted.
    log->Clear();
    Vyr::SteamMultiplayer::OnNetworkingDebugOutput(c.level, "relay ready");
    if (!c.tag) {
      EXPECT_TRUE(log->lines.empty());
      continue;
    }
    ASSERT_EQ(log->lines.size(), 1u);
    // The tag takes up four characters from offset 12 of a log line, right after the prefix, so a
    // change to the prefix's length breaks this check.
    EXPECT_EQ(log->lines[0].substr(12, 4), c.tag);
    EXPECT_NE(log->lines[0].find("SteamMultiplayer - relay ready"), std::string::npos);
  }
  log->Clear();
  // Goes through the function that Init registered with the platform, while the loop above called
  // the handler directly; this shows that the two are really connected.
  Steam::SimulateNetworkingDebugOutput(Steam::k_ESteamNetworkingSocketsDebugOutputType_Warning, "through the hook");
  EXPECT_TRUE(log->Contains("SteamMultiplayer - through the hook"));
}

}  // namespace
