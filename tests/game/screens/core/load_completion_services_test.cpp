// What the load completion sets up beside the screens: the online services in group 1 and the
// analytics services with their crash guard and deployment keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/crash_notifier.h"
#include "game/screens/coop_screens/friend_invite_listener.h"
#include "game/rules/coop_net/multiplayer_check.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/common/navigator.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "game/screens/services/analytics_crash_guard.h"
#include "game/screens/services/discord_richpresence.h"
#include "game/screens/services/game_analytics.h"
#include "game/screens/services/steam_game_version_check.h"
#include "game/screens/services/twitch_drops_api.h"
#include "launcher/app/app.h"
#include "launcher/core/mod_config.h"
#include "launcher/core/settings_folder.h"
#include "platform/analytics/analytics_client.h"
#include "tests/launcher/app/startup_fixture.h"

namespace {

namespace fs = std::filesystem;
using Vyr::StrongRef;

// The lengths carry the meaning here: 32 characters for the game key and 40 for the secret. The
// last test shows that keys of 14 and 12 characters produce no client.
constexpr const char* kGameKey = "0123456789abcdef0123456789ABCDEF";                  // 32
constexpr const char* kSecretKey = "secretsecretsecretsecretsecretsecret4040";        // 40

// Each test prepares what a launch would find (keys in the environment, a previous run's version
// text, an old log), then runs the load completion once and inspects the result. Those
// preparations have to come before Complete(), because the services are chosen during
// OnLoaderComplete.
class LoadCompletionServicesTest : public StartupTest::StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    Analytics::ResetStandIn();
    // Read before the switch below, so that TearDown can return to it. The working directory
    // belongs to the whole process and would otherwise leak into later tests.
    previous = fs::current_path();
    work = fs::path(Path("work"));
    fs::create_directories(work);
    fs::current_path(work);
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    ::unsetenv("DSK_ANALYTICS_GAME_KEY");
    ::unsetenv("DSK_ANALYTICS_SECRET_KEY");
  }
  void TearDown() override {
    // The game leaves the root while the strong reference still holds it. The null check covers a
    // test that ends before creating one.
    if (game) root->RemoveObject(game.Get());
    game.Reset();
    ::unsetenv("DSK_ANALYTICS_GAME_KEY");
    ::unsetenv("DSK_ANALYTICS_SECRET_KEY");
    ::unsetenv("VYR_CONFIG_DIR");
    // Both singletons outlive a single test, so they are dropped here and the next test builds its
    // own.
    Vyr::Singleton<Vyr::VyrCrashNotifier>::DestroyCurrent();
    Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
    fs::current_path(previous);
    Analytics::ResetStandIn();
    StartupFixture::TearDown();
  }
  // The previous run left this version text behind (a crash record unless it is "0").
  void PreviousRun(const std::string& version) {
    // Plays two launches in one process: the first notifier records the given version and is
    // destroyed, then a new one starts as 1.5.0 and must still read the old text. The second
    // notifier stays alive for the completion to consult. A failed ASSERT here only leaves this
    // helper; the calling test carries on.
    Vyr::Singleton<Vyr::VyrCrashNotifier>::DestroyCurrent();
    Vyr::VyrCrashNotifier::Get()->Init("dsk", version);
    Vyr::Singleton<Vyr::VyrCrashNotifier>::DestroyCurrent();
    Vyr::VyrCrashNotifier::Get()->Init("dsk", "1.5.0");
    ASSERT_EQ(Vyr::VyrCrashNotifier::Get()->ReadVersion(), version);
  }
  static void SetKeys(const std::string& game, const std::string& secret) {
    ::setenv("DSK_ANALYTICS_GAME_KEY", game.c_str(), 1);
    ::setenv("DSK_ANALYTICS_SECRET_KEY", secret.c_str(), 1);
  }
  // For one use per test: it replaces the reference without taking an earlier game out of the
  // root. The table test builds its games itself, since it must set a field between construction
  // and completion.
  void Complete() {
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    game->OnLoaderComplete(nullptr);
  }
  // The pointers are borrowed from the game and are good only while it lives and keeps its
  // members.
  std::vector<Vyr::Object*> Services() {
    std::vector<Vyr::Object*> members;
    game->EnumObjects(DuskvaneGame::SERVICES, members);
    return members;
  }
  // Keeps the order of the game's own list, so comparisons check order as well as presence. A
  // service of neither type adds nothing to the result.
  std::vector<std::string> Kinds() {
    std::vector<std::string> kinds;
    for (const auto& service : game->GetAnalyticsServices()) {
      if (dynamic_cast<GameAnalytics*>(service.get())) kinds.push_back("client");
      if (dynamic_cast<DebugGameAnalytics*>(service.get())) kinds.push_back("debug");
    }
    return kinds;
  }
  // Opens the file anew on each call, and a missing log reads as empty text. Tests call this while
  // the services are still alive, so log lines have to reach the disk as they are written, not at
  // shutdown.
  static std::string LogText() {
    std::ifstream in(DebugGameAnalytics::LogPath());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path previous, work;
  OrvApp* app = nullptr;
  StrongRef<DuskvaneGame> game;
};

TEST_F(LoadCompletionServicesTest, TheOnlineServicesJoinGroupOneInTheirOrder) {
  Complete();
  std::vector<std::string> names;
  std::vector<Vyr::Object*> services = Services();
  for (Vyr::Object* service : services) {
    const std::string& name = service->GetName();
    // Other members of the group are skipped, so only the relative order of these five is fixed. A
    // service registered twice would appear twice and fail the comparison.
    if (name == "Friend Invite Listener" || name == "Version checker" || name == "Multiplayer check" ||
        name == "Discord richpresence" || name == "Twitch drops")
      names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Friend Invite Listener", "Version checker", "Multiplayer check",
                                             "Discord richpresence", "Twitch drops"}));
  EXPECT_NE(game->FindObject("Friend Invite Listener", DskFriendInviteListener::StaticClass(), DuskvaneGame::SERVICES),
            nullptr);
  EXPECT_NE(game->FindObject("Version checker", DskSteamGameVersionCheck::StaticClass(), DuskvaneGame::SERVICES),
            nullptr);
  EXPECT_NE(game->FindObject("Twitch drops", DskTwitchDropsAPI::StaticClass(), DuskvaneGame::SERVICES), nullptr);
  auto* discord = Vyr::Cast<DskDiscordRichpresence>(
      game->FindObject("Discord richpresence", DskDiscordRichpresence::StaticClass(), DuskvaneGame::SERVICES));
  ASSERT_NE(discord, nullptr);

  // The presence hears the navigator's screen changes.
  auto* navigator = Vyr::Cast<DskGUINavigator>(
      game->FindObject("GUI Navigator", DskGUINavigator::StaticClass(), DuskvaneGame::SERVICES));
  ASSERT_NE(navigator, nullptr);
  // The event is handed straight to the navigator's observers, so no real screen has to open. The
  // second argument is the new screen, the one the presence must store.
  DskNavigatorScreenChanged changed(SCREEN_MAIN_MENU, SCREEN_STATISTICS);
  navigator->NotifyObservers(&changed);
  EXPECT_EQ(discord->screenId, SCREEN_STATISTICS);
}

TEST_F(LoadCompletionServicesTest, TheCrashGuardAndTheSettingsDecideWhichServicesExist) {
  // The log text separates the crash cases: after a crash, "Created" without a line end switches
  // analytics off, while "Created\n" keeps both services. The last row repeats the crash and log
  // of the second but sets the off byte: no services exist, yet the stored setting stays on.
  const struct {
    const char* label;
    const char* previousRun;  // crash notifier's version text of the previous run
    const char* log;          // the analytics log left behind; null: none
    bool keys;
    bool settingOn;
    uint8_t off;
    bool settingAfter;
    std::vector<std::string> kinds;
  } cases[] = {
      {"a clean previous run", "0", "Created", true, true, 0, true, {"client", "debug"}},
      {"\"00\" is a crash: a one-line log switches analytics off", "00", "Created", true, true, 0, false, {}},
      {"a crash with no log", "1.4.9", nullptr, true, true, 0, false, {}},
      {"a crash after a complete first line", "1.4.9", "Created\n", true, true, 0, true, {"client", "debug"}},
      {"no keys: no client, the debug log still", "0", nullptr, false, true, 0, true, {"debug"}},
      {"the setting off", "0", nullptr, true, false, 0, false, {}},
      {"the game's analytics-off byte", "00", "Created", true, true, 1, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (game) root->RemoveObject(game.Get());
    game.Reset();
    Analytics::ResetStandIn();
    fs::remove(DebugGameAnalytics::LogPath());
    // Binary mode keeps the bytes exact, since the presence of a line end decides the case. The
    // temporary stream closes at the end of the statement, before the game reads the file.
    if (c.log) std::ofstream(DebugGameAnalytics::LogPath(), std::ios::binary) << c.log;
    PreviousRun(c.previousRun);
    if (c.keys)
      SetKeys(kGameKey, kSecretKey);
    else
      SetKeys("", "");
    // Set for every row, because an earlier row may have left the setting at 0.
    DuskvaneConfig::Instance()->gameAnalytics = c.settingOn ? 1 : 0;

    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    // Has to be set before OnLoaderComplete, which decides on the services.
    game->analyticsOff = c.off;
    game->OnLoaderComplete(nullptr);
    EXPECT_EQ(Kinds(), c.kinds);
    EXPECT_EQ(DuskvaneConfig::Instance()->gameAnalytics != 0, c.settingAfter);
    // Only the two rows where the guard itself switches analytics off get here; the row that
    // starts with the setting off does not.
    if (c.settingOn && !c.settingAfter) {
      // Switched off for good: the saved settings say so at the next start.
      Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
      EXPECT_EQ(DuskvaneConfig::Instance()->gameAnalytics, 0);
    }
    if (!c.kinds.empty()) {
      EXPECT_EQ(game->GetAnalyticsConfig().dimensions03.size(), 16u);
      // The bracket ends the time stamp of a line written by this run. The planted "Created\n" has
      // none, so it cannot satisfy the search.
      EXPECT_NE(LogText().find("] Created\n"), std::string::npos);
    }
  }
}

TEST_F(LoadCompletionServicesTest, EveryEventReachesBothServicesAndTheKeysStayUnwritten) {
  // Two complete lines let analytics survive the crash recorded next, so both services exist to
  // receive its report.
  std::ofstream(DebugGameAnalytics::LogPath()) << "[01.01.2026 10:00] Created\n[01.01.2026 10:00] Session started\n";
  PreviousRun("1.4.9");
  SetKeys(kGameKey, kSecretKey);
  Complete();
  ASSERT_EQ(Kinds(), (std::vector<std::string>{"client", "debug"}));
  EXPECT_EQ(Analytics::StandIn().gameKeyLength, 32u);
  EXPECT_EQ(Analytics::StandIn().secretKeyLength, 40u);
  // The previous run's crash was reported to both at completion.
  ASSERT_GE(Analytics::StandIn().calls.size(), 2u);
  // rfind with position 0 is a prefix test: it matches only at the start of the call text, leaving
  // whatever follows the version open.
  EXPECT_EQ(Analytics::StandIn().calls[1].rfind("error 5 v02:crash:1.4.9", 0), 0u);
  EXPECT_NE(LogText().find("error event (cri): v02:crash:1.4.9"), std::string::npos);

  DuskvaneAnalyticsTimeEvent timing("runData:runtime:playtime", 1.5f);
  EXPECT_EQ(game->ProcessEvent(&timing), 0);
  // Both services print the value with three decimals, so 1.5 becomes 1.500.
  EXPECT_EQ(Analytics::StandIn().calls.back(), "design runData:runtime:playtime 1.500");
  EXPECT_NE(LogText().find("custom event: runData:runtime:playtime (1.500)"), std::string::npos);

  // The program log and the analytics log are separate outputs, so each is searched for both keys.
  for (const std::string& line : log->lines) {
    EXPECT_EQ(line.find(kGameKey), std::string::npos) << line;
    EXPECT_EQ(line.find(kSecretKey), std::string::npos) << line;
  }
  EXPECT_EQ(LogText().find(kGameKey), std::string::npos);
  EXPECT_EQ(LogText().find(kSecretKey), std::string::npos);
}

// The log is the user's, in the folder the settings live in (redirected here as a user's would be):
// a log left in the program's folder neither decides the crash guard nor hears this run.
TEST_F(LoadCompletionServicesTest, TheAnalyticsLogLivesInTheUsersSettingsFolder) {
  const fs::path userFolder = fs::path(Path("redirected_config"));
  OrvSettingsFolder::Set("");
  ::setenv("VYR_CONFIG_DIR", userFolder.c_str(), 1);
  // Drops the settings object made before the redirection, so the next Instance() call builds one
  // under the new folder.
  Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
  ASSERT_EQ(DebugGameAnalytics::LogPath(), (userFolder / "game_analytics.log").string());

  // The previous launch crashed after its log got a complete first line in the user's folder; the
  // program's folder holds an older one-line log that alone would switch analytics off.
  fs::create_directories(userFolder);
  std::ofstream(userFolder / "game_analytics.log") << "[01.01.2026 10:00] Created\n";
  // With the crash below, this text would switch analytics off if it were the log consulted, so a
  // surviving debug service shows that the user's log was read.
  std::ofstream(work / "game_analytics.log", std::ios::binary) << "Created";
  PreviousRun("1.4.9");
  SetKeys("", "");
  Complete();
  EXPECT_EQ(Kinds(), std::vector<std::string>{"debug"});
  EXPECT_NE(DuskvaneConfig::Instance()->gameAnalytics, 0);
  EXPECT_EQ(LogText().rfind("[01.01.2026 10:00] Created\n", 0), 0u) << "appended to the user's log";
  // The planted line's closing bracket is at index 17, so a search from 20 passes over it and can
  // only find a line added by this run.
  EXPECT_NE(LogText().find("] Created\n", 20), std::string::npos);
  std::ifstream beside(work / "game_analytics.log");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(beside), std::istreambuf_iterator<char>()), "Created");

  // Another user's folder is another log: the guard reads that one.
  const fs::path otherUser = fs::path(Path("other_user_config"));
  ::setenv("VYR_CONFIG_DIR", otherUser.c_str(), 1);
  // The log path follows the environment at each call, so the same recorded crash now meets a
  // folder without a log.
  EXPECT_TRUE(ShouldDisableAnalytics()) << "no log of the other user after the crash";
  // Asking the guard must not create the log, or a later check would find one.
  EXPECT_FALSE(fs::exists(otherUser / "game_analytics.log"));

}

// The debug log needs no keys and remains. The warning has to name the problem without quoting
// either value, since even a mistyped key may be mostly a real one.
TEST_F(LoadCompletionServicesTest, KeysOfTheWrongLengthMakeNoClientAndAreNotShown) {
  const std::string gameKey = "short-game-key", secret = "short-secret";
  SetKeys(gameKey, secret);
  Complete();
  EXPECT_EQ(Kinds(), std::vector<std::string>{"debug"});
  EXPECT_TRUE(log->Contains("analytics keys have the wrong length"));
  for (const std::string& line : log->lines) {
    EXPECT_EQ(line.find(gameKey), std::string::npos) << line;
    EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

}  // namespace
