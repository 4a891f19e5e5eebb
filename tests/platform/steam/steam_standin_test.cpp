#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/steam/steam_api.h"

namespace {

namespace fs = std::filesystem;

std::string TempFolder(const std::string& name) {
  const char* base = std::getenv("VYR_TEST_TMP");
  fs::path path = fs::path(base ? base : fs::temp_directory_path().string()) / "steam_standin" / name;
  fs::remove_all(path);
  return path.string();
}

class SteamStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    Steam::ResetStandIn();
    ::unsetenv("VYR_STEAM_ACCOUNT");
    ::unsetenv("VYR_STEAM_PERSONA");
    ::unsetenv("VYR_STEAM_LANGUAGE");
    store = TempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    ::setenv("VYR_STEAM_STORE", store.c_str(), 1);
  }
  void TearDown() override {
    Steam::SteamAPI_Shutdown();
    Steam::ResetStandIn();
    ::unsetenv("VYR_STEAM_STORE");
  }
  std::string store;
};

struct Receiver {
  std::vector<int> overlay;
  std::vector<std::pair<Steam::EResult, bool>> results;
  void OnOverlay(Steam::GameOverlayActivated_t* data) { overlay.push_back(data->m_bActive); }
  void OnGlobal(Steam::GlobalStatsReceived_t* data, bool ioFailure) { results.emplace_back(data->m_eResult, ioFailure); }
};

TEST_F(SteamStandIn, InterfacesExistOnlyWhileStarted) {
  EXPECT_EQ(Steam::SteamUser(), nullptr);
  EXPECT_EQ(Steam::SteamUserStats(), nullptr);
  ASSERT_TRUE(Steam::SteamAPI_Init());
  EXPECT_NE(Steam::SteamUser(), nullptr);
  EXPECT_NE(Steam::SteamFriends(), nullptr);
  EXPECT_NE(Steam::SteamNetworkingUtils(), nullptr);
  EXPECT_FALSE(Steam::SteamUtils()->IsOverlayEnabled());
  Steam::SteamAPI_Shutdown();
  EXPECT_EQ(Steam::SteamApps(), nullptr);
}

TEST_F(SteamStandIn, IdentityAndLanguageComeFromTheEnvironment) {
  // A number the environment does not give is the user's own kept number.
  ASSERT_TRUE(Steam::SteamAPI_Init());
  const Steam::AccountID_t kept = Steam::SteamUser()->GetSteamID().GetAccountID();
  ASSERT_NE(kept, 0u);
  Steam::SteamAPI_Shutdown();
  struct Case {
    const char* account;
    Steam::AccountID_t expected;
  };
  const Case cases[] = {{"123456", 123456u}, {"4294967295", 4294967295u}, {"4294967296", kept},
                        {"-5", kept},        {"12ab", kept},            {"", kept},
                        {"0", kept}};
  for (const Case& c : cases) {
    ::setenv("VYR_STEAM_ACCOUNT", c.account, 1);
    ::setenv("VYR_STEAM_PERSONA", "Wren", 1);
    ::setenv("VYR_STEAM_LANGUAGE", "german", 1);
    ASSERT_TRUE(Steam::SteamAPI_Init());
    Steam::CSteamID id = Steam::SteamUser()->GetSteamID();
    EXPECT_TRUE(id.IsValid()) << c.account;
    EXPECT_EQ(id.GetAccountID(), c.expected) << c.account;
    EXPECT_EQ(id.ConvertToUint64(), 0x0110000100000000ull | c.expected);
    EXPECT_STREQ(Steam::SteamFriends()->GetPersonaName(), "Wren");
    EXPECT_STREQ(Steam::SteamFriends()->GetFriendPersonaName(id), "Wren");
    EXPECT_STREQ(Steam::SteamApps()->GetCurrentGameLanguage(), "german");
    Steam::SteamAPI_Shutdown();
  }
  ::unsetenv("VYR_STEAM_PERSONA");
  ::unsetenv("VYR_STEAM_LANGUAGE");
  ASSERT_TRUE(Steam::SteamAPI_Init());
  EXPECT_STREQ(Steam::SteamFriends()->GetPersonaName(), "Player");
  EXPECT_STREQ(Steam::SteamApps()->GetCurrentGameLanguage(), "english");
}

TEST_F(SteamStandIn, EachStoreIsAnAccountOfItsOwnKeptAcrossStarts) {
  // Two users of one machine: each has a store folder of their own.
  auto accountOf = [](const std::string& folder) {
    ::setenv("VYR_STEAM_STORE", folder.c_str(), 1);
    EXPECT_TRUE(Steam::SteamAPI_Init());
    Steam::AccountID_t account = Steam::SteamUser()->GetSteamID().GetAccountID();
    Steam::SteamAPI_Shutdown();
    return account;
  };
  const std::string first = store + "/first", second = store + "/second";
  Steam::AccountID_t a = accountOf(first), b = accountOf(second);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b) << "users must not share statistics";
  EXPECT_EQ(accountOf(first), a) << "the number is kept";
  EXPECT_EQ(accountOf(second), b);
  std::ifstream kept(fs::path(first) / "account.txt");
  Steam::AccountID_t written = 0;
  kept >> written;
  EXPECT_EQ(written, a);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(first)) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"account.txt"}) << "no temporary file stays";

  // What the former shared account 0 had stays with the user who finds it first.
  const std::string third = store + "/third";
  fs::create_directories(third);
  std::ofstream(fs::path(third) / "stats_0.txt") << "achievement old_1\n";
  ::setenv("VYR_STEAM_STORE", third.c_str(), 1);
  ASSERT_TRUE(Steam::SteamAPI_Init());
  bool achieved = false;
  ASSERT_TRUE(Steam::SteamUserStats()->GetAchievement("old_1", &achieved));
  EXPECT_TRUE(achieved);
  EXPECT_FALSE(fs::exists(fs::path(third) / "stats_0.txt"));
  Steam::SteamAPI_Shutdown();

  // A damaged kept number is replaced by a new valid one; without any folder the user's number is
  // still stable and valid.
  std::ofstream(fs::path(first) / "account.txt") << "none\n";
  Steam::AccountID_t replaced = accountOf(first);
  EXPECT_NE(replaced, 0u);
  EXPECT_EQ(accountOf(first), replaced);
  std::ifstream again(fs::path(first) / "account.txt");
  again >> written;
  EXPECT_EQ(written, replaced);
  const char* savedHome = std::getenv("HOME");
  const char* savedData = std::getenv("XDG_DATA_HOME");
  const std::string home = savedHome ? savedHome : "", data = savedData ? savedData : "";
  ::setenv("VYR_STEAM_STORE", "", 1);
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  ASSERT_TRUE(Steam::SteamAPI_Init());
  Steam::AccountID_t noFolder = Steam::SteamUser()->GetSteamID().GetAccountID();
  Steam::SteamAPI_Shutdown();
  ASSERT_TRUE(Steam::SteamAPI_Init());
  EXPECT_EQ(Steam::SteamUser()->GetSteamID().GetAccountID(), noFolder);
  EXPECT_NE(noFolder, 0u);
  if (savedHome) ::setenv("HOME", home.c_str(), 1);
  if (savedData) ::setenv("XDG_DATA_HOME", data.c_str(), 1);
}

TEST_F(SteamStandIn, StoredStatisticsSurviveARestartPerAccount) {
  ::setenv("VYR_STEAM_ACCOUNT", "77", 1);
  ASSERT_TRUE(Steam::SteamAPI_Init());
  Steam::ISteamUserStats* stats = Steam::SteamUserStats();
  EXPECT_TRUE(stats->SetAchievement("achiev_2_03_1"));
  EXPECT_TRUE(stats->SetStat("achiev_2_03", 7));
  EXPECT_TRUE(stats->SetStat("negative", -12));
  EXPECT_TRUE(stats->StoreStats());
  // Set but never stored: gone after the restart.
  EXPECT_TRUE(stats->SetStat("unstored", 1));
  // What the program told the client, in order, repeats included.
  EXPECT_TRUE(stats->SetAchievement("achiev_2_03_1"));
  EXPECT_EQ(Steam::StandIn().achievementsSet, (std::vector<std::string>{"achiev_2_03_1", "achiev_2_03_1"}));
  EXPECT_EQ(Steam::StandIn().statsSet, (std::vector<std::pair<std::string, int32_t>>{
                                           {"achiev_2_03", 7}, {"negative", -12}, {"unstored", 1}}));
  Steam::SteamAPI_Shutdown();

  ASSERT_TRUE(Steam::SteamAPI_Init());
  stats = Steam::SteamUserStats();
  bool achieved = false;
  ASSERT_TRUE(stats->GetAchievement("achiev_2_03_1", &achieved));
  EXPECT_TRUE(achieved);
  int32_t value = 0;
  ASSERT_TRUE(stats->GetStat("achiev_2_03", &value));
  EXPECT_EQ(value, 7);
  ASSERT_TRUE(stats->GetStat("negative", &value));
  EXPECT_EQ(value, -12);
  ASSERT_TRUE(stats->GetStat("unstored", &value));
  EXPECT_EQ(value, 0);
  Steam::SteamAPI_Shutdown();

  // Another account starts empty.
  ::setenv("VYR_STEAM_ACCOUNT", "78", 1);
  ASSERT_TRUE(Steam::SteamAPI_Init());
  ASSERT_TRUE(Steam::SteamUserStats()->GetAchievement("achiev_2_03_1", &achieved));
  EXPECT_FALSE(achieved);
  EXPECT_FALSE(fs::exists(fs::path(store) / "stats_77.txt.tmp"));
}

TEST_F(SteamStandIn, DamagedStoreLinesAndBadNamesAreRefused) {
  ::setenv("VYR_STEAM_ACCOUNT", "5", 1);
  fs::create_directories(store);
  {
    std::ofstream out(fs::path(store) / "stats_5.txt");
    out << "stat good 3\nstat huge 99999999999\nstat words x\nachievement\nbogus line here\nachievement ok_1\n";
  }
  ASSERT_TRUE(Steam::SteamAPI_Init());
  Steam::ISteamUserStats* stats = Steam::SteamUserStats();
  EXPECT_EQ(Steam::StandIn().stats.size(), 1u);
  EXPECT_EQ(Steam::StandIn().stats["good"], 3);
  EXPECT_EQ(Steam::StandIn().achievements.count("ok_1"), 1u);
  for (const char* bad : {"", "two words", "line\nbreak"}) {
    EXPECT_FALSE(stats->SetAchievement(bad));
    EXPECT_FALSE(stats->SetStat(bad, 1));
  }
  EXPECT_FALSE(stats->SetAchievement(nullptr));
  EXPECT_TRUE(Steam::StandIn().achievementsSet.empty()) << "refusals are not told";
  EXPECT_TRUE(Steam::StandIn().statsSet.empty());
}

TEST_F(SteamStandIn, CallbacksArriveOnlyInRunCallbacksInOrder) {
  Receiver receiver;
  Steam::SimulateOverlay(true);  // queued before the start: waits for it
  {
    Steam::CCallback<Receiver, Steam::GameOverlayActivated_t> callback(&receiver, &Receiver::OnOverlay);
    Steam::SteamAPI_RunCallbacks();
    EXPECT_TRUE(receiver.overlay.empty());
    ASSERT_TRUE(Steam::SteamAPI_Init());
    Steam::SimulateOverlay(false);
    EXPECT_TRUE(receiver.overlay.empty());
    Steam::SteamAPI_RunCallbacks();
    EXPECT_EQ(receiver.overlay, (std::vector<int>{1, 0}));
    Steam::SimulateOverlay(true);
  }
  // The receiver is gone: its queued callback reaches nobody.
  Steam::SteamAPI_RunCallbacks();
  EXPECT_EQ(receiver.overlay.size(), 2u);
  EXPECT_EQ(Steam::PendingCallbackCount(), 0u);
}

TEST_F(SteamStandIn, CallResultsReachTheirOwnCallOnly) {
  ASSERT_TRUE(Steam::SteamAPI_Init());
  Receiver first, second;
  Steam::CCallResult<Receiver, Steam::GlobalStatsReceived_t> a, b;
  Steam::SteamAPICall_t callA = Steam::SteamUserStats()->RequestGlobalStats(1);
  Steam::StandIn().failGlobalStats = true;
  Steam::SteamAPICall_t callB = Steam::SteamUserStats()->RequestGlobalStats(1);
  ASSERT_NE(callA, callB);
  a.Set(callA, &first, &Receiver::OnGlobal);
  b.Set(callB, &second, &Receiver::OnGlobal);
  EXPECT_TRUE(a.IsActive());
  Steam::SteamAPI_RunCallbacks();
  ASSERT_EQ(first.results.size(), 1u);
  EXPECT_EQ(first.results[0].first, Steam::k_EResultOK);
  ASSERT_EQ(second.results.size(), 1u);
  EXPECT_EQ(second.results[0].first, Steam::k_EResultFail);
  EXPECT_FALSE(a.IsActive());

  // A cancelled call result hears nothing.
  Steam::SteamAPICall_t callC = Steam::SteamUserStats()->RequestGlobalStats(1);
  a.Set(callC, &first, &Receiver::OnGlobal);
  a.Cancel();
  Steam::SteamAPI_RunCallbacks();
  EXPECT_EQ(first.results.size(), 1u);
}

TEST_F(SteamStandIn, GamepadTextIsCutToTheBuffer) {
  ASSERT_TRUE(Steam::SteamAPI_Init());
  Steam::ISteamUtils* utils = Steam::SteamUtils();
  EXPECT_FALSE(utils->ShowGamepadTextInput(Steam::k_EGamepadTextInputModeNormal,
                                           Steam::k_EGamepadTextInputLineModeSingleLine, "", 4, "ab"));
  Steam::StandIn().bigPicture = true;
  EXPECT_TRUE(utils->ShowGamepadTextInput(Steam::k_EGamepadTextInputModeNormal,
                                          Steam::k_EGamepadTextInputLineModeSingleLine, "", 4, "ab"));
  EXPECT_EQ(Steam::StandIn().lastExistingText, "ab");
  Steam::SimulateGamepadTextSubmitted("abcdefg");  // the keyboard holds at most 4 characters
  EXPECT_EQ(utils->GetEnteredGamepadTextLength(), 5u);
  char buffer[8];
  ASSERT_TRUE(utils->GetEnteredGamepadTextInput(buffer, 3));
  EXPECT_STREQ(buffer, "ab");
  ASSERT_TRUE(utils->GetEnteredGamepadTextInput(buffer, sizeof(buffer)));
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_FALSE(utils->GetEnteredGamepadTextInput(buffer, 0));
}

TEST_F(SteamStandIn, RichPresenceKeepsAcceptedValues) {
  ASSERT_TRUE(Steam::SteamAPI_Init());
  Steam::ISteamFriends* friends = Steam::SteamFriends();
  EXPECT_TRUE(friends->SetRichPresence("steam_display", "#Status_1"));
  EXPECT_FALSE(friends->SetRichPresence("", "x"));
  EXPECT_FALSE(friends->SetRichPresence("long", std::string(256, 'x').c_str()));
  Steam::StandIn().failRichPresence = true;
  EXPECT_FALSE(friends->SetRichPresence("steam_display", "#Status_2"));
  EXPECT_EQ(Steam::StandIn().richPresence.at("steam_display"), "#Status_1");
  EXPECT_EQ(Steam::StandIn().richPresence.count("long"), 0u);
}

}  // namespace

namespace {

TEST_F(SteamStandIn, BuildBetaBranchAndValidationRequests) {
  ASSERT_TRUE(Steam::SteamAPI_Init());
  Steam::ISteamApps* apps = Steam::SteamApps();
  char name[8] = "unset";
  EXPECT_FALSE(apps->GetCurrentBetaName(name, sizeof name)) << "the default branch has no name";
  EXPECT_STREQ(name, "unset");

  Steam::StandIn().buildId = 4711;
  Steam::StandIn().betaName = "public_test";
  EXPECT_EQ(apps->GetAppBuildId(), 4711);
  ASSERT_TRUE(apps->GetCurrentBetaName(name, sizeof name));
  EXPECT_STREQ(name, "public_") << "cut to the buffer with its terminating zero";
  EXPECT_FALSE(apps->GetCurrentBetaName(name, 0));

  EXPECT_TRUE(apps->MarkContentCorrupt(false));
  EXPECT_EQ(Steam::StandIn().contentCorruptRequests, 1u);
  EXPECT_FALSE(Steam::StandIn().lastCorruptMissingOnly);
}

}  // namespace
