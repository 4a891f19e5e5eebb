// The game's online services: the version check and the Discord presence.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/online/discord_api.h"
#include "engine/online/steam_api.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/run_map.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/navigator.h"
#include "game/screens/services/discord_richpresence.h"
#include "game/screens/services/game_version_check.h"
#include "game/screens/services/steam_game_version_check.h"
#include "game/screens/services/twitch_drops_api.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/steam_standin.h"

namespace {

namespace fs = std::filesystem;
using Vyr::StrongRef;

// Each test runs with a scratch folder of its own as the current directory, so files it creates by
// relative path stay out of the folder the test program was started in.
class VersionCheckTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    // The current directory belongs to the whole process, so the old one has to be kept before the
    // change; otherwise TearDown could not go back and later tests would start in the scratch
    // folder.
    previous = fs::current_path();
    dir = VyrTest::MakeScratchFolder("version_check");
    fs::current_path(dir);
  }
  void TearDown() override {
    // The directory is put back first, so the base teardown runs where SetUp began.
    fs::current_path(previous);
    FreshRootTest::TearDown();
  }
  fs::path previous, dir;
  // As a member it exists before SetUp and until after TearDown, which lets both of them, and the
  // fixtures derived from this one, use Steam::StandIn().
  VyrTest::SteamStandInScope steam;
};

TEST_F(VersionCheckTest, TheBoardIsNamedAfterTheBetaBranch) {
  EXPECT_EQ(DskSteamGameVersionCheck::LeaderboardName(), "default_version");
  // The board name is the branch name plus "_version": "public_test" gives "public_test_version",
  // and with no branch set the prefix is "default".
  Steam::StandIn().betaName = "public_test";
  EXPECT_EQ(DskSteamGameVersionCheck::LeaderboardName(), "public_test_version");
  Steam::StandIn().buildId = 812;
  EXPECT_EQ(DskSteamGameVersionCheck::GetLocalVersion(), 812u);

  StrongRef<DskSteamGameVersionCheck> check(new DskSteamGameVersionCheck("Version checker"));
  Vyr::CppClass* cls = DskSteamGameVersionCheck::StaticClass();
  EXPECT_TRUE(cls->IsKindOf(DskGameVersionCheck::StaticClass()));
  EXPECT_EQ(DskGameVersionCheck::StaticClass()->GetName(), "DskGameVersionCheck");
  // The board's top is handed in directly, so no download is needed. 900 differs from the local
  // 812, so the two version properties cannot be mixed up unnoticed.
  check->OnVersion(900);
  const struct {
    const char* name;
    std::string text;
  } properties[] = {{"Leaderboard name", "public_test_version"}, {"Local version", "812"}, {"Leaderboard version", "900"}};
  for (const auto& p : properties) {
    // The property is looked up on the class by its display name and then read from the instance.
    // The null check is an ASSERT because the next lines dereference the result.
    Vyr::ValueProperty* property = cls->FindValueProperty(p.name);
    ASSERT_NE(property, nullptr) << p.name;
    EXPECT_TRUE(property->IsReadOnly()) << p.name;
    EXPECT_EQ(property->GetText(check.Get()), p.text) << p.name;
  }
}

TEST_F(VersionCheckTest, AnOlderLocalBuildIsReportedOnceAndStaysOutOfDate) {
  Steam::StandIn().buildId = 7;
  StrongRef<DskSteamGameVersionCheck> check(new DskSteamGameVersionCheck("Version checker"));
  // Without the Steam object the first check ends as a failed download: never out of date.
  check->Update(0.1f);
  EXPECT_FALSE(check->NeedsUpdate());
  EXPECT_EQ(check->GetState(), DskSteamGameVersionCheck::IDLE);

  // The rows run in order on the same check and its state carries over. With local build 7, the
  // tops 7 and 6 are not newer; 8 is, and brings one validation request and one log line. The
  // second 8 leaves both counts at 1, and the last 7 does not take the verdict back. Reordering
  // the rows changes what they test.
  const struct {
    uint32_t top;
    bool outOfDate;
    uint32_t corruptRequests;
    size_t infoLines;
  } results[] = {{7, false, 0, 0}, {6, false, 0, 0}, {8, true, 1, 1}, {8, true, 1, 1}, {7, true, 1, 1}};
  for (const auto& r : results) {
    SCOPED_TRACE(r.top);
    check->OnVersion(r.top);
    // A result handed in waits until an Update compares it, so Update has to come before
    // NeedsUpdate is read.
    EXPECT_EQ(check->Update(0.1f), 1);
    EXPECT_EQ(check->NeedsUpdate(), r.outOfDate);
    EXPECT_EQ(Steam::StandIn().contentCorruptRequests, r.corruptRequests);
    // The text stops right after "current: 8" and is matched as part of a line. The count is
    // cumulative over the rows, so 1 in the last three rows means that no second line was written.
    EXPECT_EQ(log->Count("DskSteamGameVersionCheck -> Needs game update! (local: 7, current: 8"), r.infoLines);
  }
  EXPECT_FALSE(Steam::StandIn().lastCorruptMissingOnly) << "every file is validated";

  // A developer's run is never out of date.
  std::ofstream(DskGameVersionCheck::kDeveloperMarker) << "1";
  // The check was left out of date by the rows above and no Update runs in between, so only the
  // marker file can turn the answer to false: NeedsUpdate looks for it when asked.
  EXPECT_FALSE(check->NeedsUpdate());
}

TEST_F(VersionCheckTest, IdleTimeStartsTheNextCheckEveryMinute) {
  Steam::StandIn().buildId = 7;
  StrongRef<DskSteamGameVersionCheck> check(new DskSteamGameVersionCheck("Version checker"));
  check->Update(0.0f);  // the first result is compared, the timer is untouched
  EXPECT_FLOAT_EQ(check->GetTimer(), 0.0f);
  // 0 + 59 = 59 seconds is still short of the minute, so the check stays idle.
  check->Update(59.0f);
  EXPECT_EQ(check->GetState(), DskSteamGameVersionCheck::IDLE);
  // 59 + 1 = 60 reaches the limit: the timer goes back to 0 and a new check starts. With no Steam
  // object there is nothing to wait for, so its result is ready within the same Update and is left
  // for the next one to compare.
  check->Update(1.0f);
  EXPECT_EQ(check->GetState(), DskSteamGameVersionCheck::RESULT_READY) << "a new check ran at 60 s";
  EXPECT_FLOAT_EQ(check->GetTimer(), 0.0f);
}

// The check with the Steam object: it reports its build on the board and reads the board's top.
class VersionBoardTest : public VersionCheckTest {
 protected:
  // The base SetUp has to come first because it makes the scratch folder that is entered again
  // below. The Steam object has to exist before a test creates its check, since without one the
  // first check ends as a failed download.
  void SetUp() override {
    VersionCheckTest::SetUp();
    api = new Vyr::VyrSteamAPI;
    // If this fails, the test body is skipped but TearDown still runs and deletes the object.
    ASSERT_TRUE(api->Init());
    fs::current_path(dir);  // the start enters the executable's folder
    Steam::StandIn().buildId = 7;
  }
  void TearDown() override {
    delete api;
    VersionCheckTest::TearDown();
  }
  // Ticks Steam and the check until `done`; the bound only keeps a fault from hanging.
  bool PumpUntil(DskSteamGameVersionCheck* check, const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      api->Update(0.016f);
      // The check gets a time step of zero, so its minute timer does not advance and pumping
      // cannot start a further download by itself.
      if (check) check->Update(0.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Settled means that the download command is gone, the upload queue is empty and the check has
  // compared its result. Creating a check adds a command at once, so this is false right after
  // construction. With a null check only the Steam side counts.
  bool Settled(DskSteamGameVersionCheck* check) {
    return api->GetCommandCount() == 0 && api->GetUploadQueue().empty() &&
           (!check || check->GetState() == DskSteamGameVersionCheck::IDLE);
  }
  // The file name carries the board name used without a beta branch. A test that sets betaName
  // would need another path.
  fs::path Board() const { return fs::path(Steam::StandIn().storeFolder) / "leaderboard_default_version.txt"; }
  // The first number is the account and the second the score, which is the build id 7 set in
  // SetUp. Both have to change together.
  std::string OwnRow() const { return "row " + std::to_string(Steam::StandIn().account) + " 7 0 Player"; }
  // A board that does not exist gives an empty list, because the first getline already fails.
  std::vector<std::string> BoardLines() const {
    std::ifstream in(Board());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Owned by the fixture: created in SetUp and deleted in TearDown.
  Vyr::VyrSteamAPI* api = nullptr;
};

TEST_F(VersionBoardTest, ANewerBuildOnTheBoardMakesTheGameOutOfDate) {
  // The temporary stream is closed at the end of the statement, so the whole board is on disk
  // before the check is created.
  std::ofstream(Board()) << "board 2 1\nrow 99 8 0 Other\n";
  StrongRef<DskSteamGameVersionCheck> check(new DskSteamGameVersionCheck("Version checker"));
  EXPECT_EQ(api->GetCommandCount(), 1u) << "the Steam object owns the download";
  ASSERT_EQ(api->GetUploadQueue().size(), 1u);
  EXPECT_EQ(api->GetUploadQueue().front().leaderboardName, "default_version");
  EXPECT_EQ(api->GetUploadQueue().front().score, 7);
  // Both conditions are needed: the verdict can be reached while the upload is still queued, and
  // the board read below would then lack the own row.
  ASSERT_TRUE(PumpUntil(check.Get(), [&] { return check->NeedsUpdate() && Settled(check.Get()); }));
  EXPECT_EQ(check->GetCurrentVersion(), 8u);
  EXPECT_EQ(Steam::StandIn().contentCorruptRequests, 1u);
  EXPECT_EQ(log->Count("DskSteamGameVersionCheck -> Needs game update! (local: 7, current: 8"), 1u);
  // The own row with 7 stands below the 8, and the other player's row and the header are
  // unchanged.
  EXPECT_EQ(BoardLines(), std::vector<std::string>({"board 2 1", "row 99 8 0 Other", OwnRow()}));
}

TEST_F(VersionBoardTest, TheOwnBuildOnTopOrAMissingBoardNeverMakesItOutOfDate) {
  // Three boards: a tie, where 7 against 7 is not newer; a header without rows; and the empty
  // string, which stands for no file at all.
  for (const char* board : {"board 2 1\nrow 99 7 0 Other\n", "board 2 1\n", ""}) {
    SCOPED_TRACE(board);
    // The round before left its board with the own row in it, so each round starts by deleting it.
    // Removing a file that is not there is no error.
    fs::remove(Board());
    if (*board) std::ofstream(Board()) << board;
    StrongRef<DskSteamGameVersionCheck> check(new DskSteamGameVersionCheck("Version checker"));
    ASSERT_TRUE(PumpUntil(check.Get(), [&] { return Settled(check.Get()); }));
    check->Update(0.0f);
    EXPECT_FALSE(check->NeedsUpdate());
    EXPECT_EQ(check->GetCurrentVersion(), 7u);
    EXPECT_EQ(Steam::StandIn().contentCorruptRequests, 0u);
    EXPECT_FALSE(log->Contains("could not be found")) << "the board is made before the download looks";
    // The own row is searched for anywhere in the file, because its position depends on whether
    // another row was there before.
    const std::vector<std::string> lines = BoardLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), OwnRow()), lines.end())
        << "the local build was reported, the board made when missing";
  }
}

TEST_F(VersionBoardTest, ADevelopersRunReportsNothingButStillReads) {
  // The marker has to exist before the check is created, because construction is what queues the
  // upload.
  std::ofstream(DskGameVersionCheck::kDeveloperMarker) << "1";
  std::ofstream(Board()) << "board 2 1\nrow 99 8 0 Other\n";
  StrongRef<DskSteamGameVersionCheck> check(new DskSteamGameVersionCheck("Version checker"));
  EXPECT_TRUE(api->GetUploadQueue().empty());
  // This waits for the downloaded 8, so the false verdict below comes from the marker and not from
  // a download that has yet to finish.
  ASSERT_TRUE(PumpUntil(check.Get(), [&] { return check->GetCurrentVersion() == 8u; }));
  EXPECT_FALSE(check->NeedsUpdate());
  EXPECT_EQ(BoardLines(), std::vector<std::string>({"board 2 1", "row 99 8 0 Other"}));
}

TEST_F(VersionBoardTest, EveryMinuteStartsAnotherDownloadAndAGoneCheckIsNotTouched) {
  std::ofstream(Board()) << "board 2 1\nrow 99 8 0 Other\n";
  StrongRef<DskSteamGameVersionCheck> check(new DskSteamGameVersionCheck("Version checker"));
  ASSERT_TRUE(PumpUntil(check.Get(), [&] { return Settled(check.Get()); }));
  // A single step of 60 seconds is enough to reach the limit, and the new download shows up as one
  // command.
  check->Update(60.0f);
  EXPECT_EQ(api->GetCommandCount(), 1u);
  // The test lets go of the check while the Steam object still runs the command. From here only
  // Steam is ticked, so the download finishes with its check gone, and the test asks no more than
  // that this ends normally.
  check.Reset();  // its download still runs
  ASSERT_TRUE(PumpUntil(nullptr, [&] { return Settled(nullptr); }));
}

class DiscordPresenceTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    Discord::ResetStandIn();
    presence = new DskDiscordRichpresence("Discord richpresence");
    warden = new DskCharacterClass("warden");
    // The lich and the ogre both carry the boss flag but differ in their floor range: 12 to 12
    // against 4 to 6. The rat has no flag.
    boss = Monster("lich", true, 12, 12);
    miniboss = Monster("ogre", true, 4, 6);
    grunt = Monster("rat", false, 1, 3);
  }
  void TearDown() override {
    // The presence is released while the root still exists.
    presence.Reset();
    FreshRootTest::TearDown();
  }
  static StrongRef<DskMonsterClass> Monster(const char* name, bool isBoss, uint16_t low, uint16_t high) {
    StrongRef<DskMonsterClass> monster(new DskMonsterClass(name));
    monster->boss = isBoss;
    monster->floorRange = {low, high};
    return monster;
  }
  // A hero on floor 3 whose chosen path there fights `monster` (no choice when null).
  template <class Hero>
  StrongRef<Hero> MakeHero(DskMonsterClass* monster) {
    StrongRef<Hero> hero(new Hero("hero"));
    hero->SetCharacterClass(warden.Get());
    hero->SetCharParam(CP_FLOOR, 3);
    std::vector<DskRunMapFloor> floors(4);
    if (monster) {
      // Floors count from 1 and the vector from 0, so floor 3 is index 2. The rat on path 0 is a
      // decoy: a lookup that ignores selectedPath would report it instead of the monster on path
      // 1.
      floors[2].paths.push_back({StrongRef<DskMonsterClass>(grunt.Get()), {}});
      floors[2].paths.push_back({StrongRef<DskMonsterClass>(monster), {}});
      floors[2].selectedPath = 1;
      floors[2].hasSelection = true;
    }
    hero->GetRunMap().TakeFloors(std::move(floors));
    return hero;
  }

  StrongRef<DskDiscordRichpresence> presence;
  StrongRef<DskCharacterClass> warden;
  StrongRef<DskMonsterClass> boss, miniboss, grunt;
};

TEST_F(DiscordPresenceTest, ScreensWithoutARunShowOnlyTheLargeImage) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeHero<DskCharacterInstanceSingle>(grunt.Get());
  // A hero with a chosen fight is set on purpose, so the empty texts below come from the screen
  // and not from a missing hero.
  presence->SetCharacter(hero.Get());
  for (int32_t screen : {1, 2, 3, 4, 7, 12, 13}) {
    presence->screenId = screen;
    Vyr::DiscordActivityInfo info = presence->BuildActivity();
    EXPECT_EQ(info.largeImage, "duskvane_rp") << screen;
    // The five texts are joined because the sum is empty only when each of them is.
    EXPECT_EQ(info.state + info.details + info.smallImage + info.smallText + info.largeText, "") << screen;
  }
  // Without a hero a run screen shows only the large image too.
  presence->SetCharacter(nullptr);
  presence->screenId = SCREEN_BATTLE_SINGLE;
  EXPECT_EQ(presence->BuildActivity().state, "");
}

TEST_F(DiscordPresenceTest, RunScreensShowModeFloorAndFight) {
  StrongRef<DskCharacterInstanceSingle> single = MakeHero<DskCharacterInstanceSingle>(boss.Get());
  StrongRef<DskCharacterInstanceMultiLocal> coop = MakeHero<DskCharacterInstanceMultiLocal>(miniboss.Get());
  StrongRef<DskCharacterInstanceSingle> plain = MakeHero<DskCharacterInstanceSingle>(grunt.Get());
  StrongRef<DskCharacterInstanceSingle> undecided = MakeHero<DskCharacterInstanceSingle>(nullptr);
  // The state joins the mode, the capitalised class name and the floor. The details also depend on
  // the screen: the same solo hero reads "Fighting Lich" in battle and "In Lobby" in the lobby.
  // The undecided hero has no chosen path, so its details are empty while its state is still
  // filled.
  const struct {
    DskCharacterInstanceBase* hero;
    int32_t screen;
    const char* state;
    const char* details;
  } cases[] = {
      {single.Get(), SCREEN_BATTLE_SINGLE, "Solo mode (Warden floor 3)", "Fighting Lich"},
      {single.Get(), SCREEN_GAME_LOBBY_SINGLE, "Solo mode (Warden floor 3)", "In Lobby"},
      {single.Get(), SCREEN_LOCATION, "Solo mode (Warden floor 3)", "In Lobby"},
      {coop.Get(), SCREEN_BATTLE_MULTI, "Coop mode (Warden floor 3)", "Fighting miniboss"},
      {coop.Get(), SCREEN_GAME_LOBBY_MULTI, "Coop mode (Warden floor 3)", "In Lobby"},
      {plain.Get(), SCREEN_BATTLE_REWARD, "Solo mode (Warden floor 3)", "Fighting monsters"},
      {undecided.Get(), SCREEN_BATTLE_SINGLE, "Solo mode (Warden floor 3)", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    // One presence serves all rows, so each row sets both the hero and the screen.
    presence->SetCharacter(c.hero);
    presence->screenId = c.screen;
    Vyr::DiscordActivityInfo info = presence->BuildActivity();
    EXPECT_EQ(info.state, c.state);
    EXPECT_EQ(info.details, c.details);
    EXPECT_EQ(info.largeImage, "duskvane_rp");
    EXPECT_EQ(info.smallImage, "duskvane_rp_warden") << "the key keeps the class name as it is";
    EXPECT_EQ(info.smallText, "Warden floor 3");
  }
}

TEST_F(DiscordPresenceTest, APastCompanionFacingABossMakesItAMiniboss) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeHero<DskCharacterInstanceSingle>(grunt.Get());
  StrongRef<DskCharacterInstanceSingle> companion = MakeHero<DskCharacterInstanceSingle>(boss.Get());
  // The hero's own path leads to the rat, which alone would read "Fighting monsters". The
  // companion's path leads to the lich, and that changes the text to the miniboss one, without the
  // lich's name.
  hero->InsertObject(companion.Get(), DskCharacterInstanceBase::PAST_COMPANIONS);
  presence->SetCharacter(hero.Get());
  presence->screenId = SCREEN_BATTLE_SINGLE;
  EXPECT_EQ(presence->BuildActivity().details, "Fighting miniboss");
}

TEST_F(DiscordPresenceTest, AScreenChangeSendsTheActivityAndIsNotConsumed) {
  DskNavigatorScreenChanged changed(SCREEN_MAIN_MENU, SCREEN_CHARACTER_SELECTION_MULTI);
  // The return value 1 passes the event on, so the presence only listens and others can still
  // handle the screen change.
  EXPECT_EQ(presence->ProcessEvent(&changed), 1);
  EXPECT_EQ(presence->screenId, SCREEN_CHARACTER_SELECTION_MULTI);
  EXPECT_EQ(presence->GetCharacter(), nullptr) << "no common GUI shows a hero";
  Vyr::VyrDiscord_API* discord = Vyr::VyrDiscord_API::Instance();
  ASSERT_TRUE(discord->HasActivity());
  EXPECT_EQ(discord->GetActivity().largeImage, "duskvane_rp");
  // An event of no kind takes the path for unrelated events, which also returns 1.
  Vyr::Event other(nullptr, 0, nullptr);
  EXPECT_EQ(presence->ProcessEvent(&other), 1);
}

TEST_F(DiscordPresenceTest, AScreenChangeTakesTheHeroTheCommonGuiShows) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeHero<DskCharacterInstanceSingle>(grunt.Get());
  {
    // The common GUI in no layer of any application: its instance is what counts.
    StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
    common->InsertObject(hero.Get(), DskGameCommonGUI::CHARACTER, 1);
    DskNavigatorScreenChanged changed(SCREEN_MAIN_MENU, SCREEN_BATTLE_SINGLE);
    presence->ProcessEvent(&changed);
    EXPECT_EQ(presence->GetCharacter(), hero.Get());
    EXPECT_EQ(Vyr::VyrDiscord_API::Instance()->GetActivity().details, "Fighting monsters");
  }
  // Leaving the block released the test's reference to the common GUI, while the hero itself is
  // still held here. The null below therefore shows that the hero is looked up anew at each screen
  // change and not kept from the last one.
  DskNavigatorScreenChanged back(SCREEN_BATTLE_SINGLE, SCREEN_MAIN_MENU);
  presence->ProcessEvent(&back);
  EXPECT_EQ(presence->GetCharacter(), nullptr);
}

TEST(TextHelpers, CapitalizeFirstTouchesOnlyALeadingLowerCaseLetter) {
  // The empty string must come back without its first character being read. In "élan" the first
  // letter is not a plain a to z, so it stays as it is.
  const std::pair<const char*, const char*> cases[] = {
      {"warden", "Warden"}, {"Warden", "Warden"}, {"", ""}, {"9lives", "9lives"}, {"élan", "élan"}, {"a", "A"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(DskDiscordRichpresence::CapitalizeFirst(in), out) << in;
}

TEST(TwitchDrops, TheServiceIsARegisteredObservableObject) {
  Vyr::CppClass* cls = DskTwitchDropsAPI::StaticClass();
  EXPECT_EQ(cls->GetName(), "DskTwitchDropsAPI");
  StrongRef<DskTwitchDropsAPI> api(new DskTwitchDropsAPI("Twitch drops"));
  EXPECT_EQ(api->Update(0.016f), 1);
  // Event kinds are told apart by the address of these objects, so the two must be distinct.
  EXPECT_NE(&DskEventTwitchDeviceAnswer, &DskEventTwitchDropsAnswer);
}

}  // namespace
