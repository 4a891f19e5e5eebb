// The run summary's uploads reach the local leaderboard store of the Steam stand-in: a won run's
// highest torment, best run and speedrun rows with their details, a lost endless run's torment and
// floor rows.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/online/steam_api.h"
#include "game/screens/almanac/leaderboard_collection.h"
#include "game/rules/content/character_class.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "tests/support/fresh_root.h"
#include "tests/support/steam_standin.h"

namespace {

namespace fs = std::filesystem;
using Vyr::StrongRef;

class RunSummaryUploadTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    const fs::path previous = fs::current_path();
    api = new Vyr::VyrSteamAPI;
    ASSERT_TRUE(api->Init());
    fs::current_path(previous);  // the start enters the executable's folder
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    knight = new DskCharacterClass("knight");
    torment = new DskTormentClass("torment_3");
    // These 3 points are the score on the highest torment board and come back as a detail word in
    // the best run and speedrun rows.
    torment->tormentPoints = 3;
  }
  // Heroes and game are released while the Steam API object still exists; the raw api pointer has
  // no other owner here, so it is deleted by hand after them.
  void TearDown() override {
    heroes.clear();
    game.Reset();
    delete api;
    FreshRootTest::TearDown();
  }
  // The returned pointer is borrowed: the reference kept in heroes holds the object alive until
  // TearDown, after the local one is gone.
  DskCharacterInstanceBase* Hero(int32_t variant) {
    StrongRef<DskCharacterInstanceBase> hero(new DskCharacterInstanceSingle("hero"));
    hero->SetCharacterClass(knight.Get());
    hero->gameVariant = variant;
    hero->SetCharParam(CP_FLOOR, 13);
    hero->SetCharParam(CP_XP, 880);
    // Play time is the sum of both clocks: 3600 + 125.9 gives the 3725 expected in the rows.
    hero->battleTime = 3600.0f;
    hero->locationTime = 125.9f;
    hero->InsertObject(new DskTormentInstance(torment.Get(), 1), DskCharacterInstanceBase::TORMENTS, 1);
    heroes.push_back(hero);
    return hero.Get();
  }
  // Runs the stand-in and the game's boards until every upload has ended.
  bool Pump() {
    DskLeaderboardCollection* boards = game->GetLeaderboards();
    // The deadline turns a stuck upload into a failed assertion instead of a hang. It is tested
    // after the pending check, so uploads that have just finished still count as success.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      bool pending = false;
      for (int b = 0; b < DskLeaderboardCollection::COUNT; ++b) pending |= !boards->GetBoard(b)->PendingUploads().empty();
      if (!pending) return true;
      if (std::chrono::steady_clock::now() > giveUp) return false;
      api->Update(0.016f);
      boards->Update(0.016f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // A file that can't be opened yields no lines, which is how the tests recognise a board that
  // received nothing.
  static std::vector<std::string> BoardLines(const std::string& name) {
    std::ifstream in(fs::path(Steam::StandIn().storeFolder) / ("leaderboard_" + name + ".txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The row of the local account with the common details of today and the board's own words.
  static std::string Row(int32_t score, int words, const std::string& own) {
    const DskLeaderboardDate today = DskLeaderboardDate::FromUtc(std::time(nullptr));
    // The words argument counts the details after it: 0, year, month and day make 4, and each
    // value in own adds one, so " 3 3725" needs 6. A non-empty own must start with its own space.
    return "row " + std::to_string(Steam::StandIn().account) + " " + std::to_string(score) + " " +
           std::to_string(words) + " 0 " + std::to_string(today.year) + " " + std::to_string(today.month) + " " +
           std::to_string(today.day) + own + " Player";
  }

  // As a member it is constructed before SetUp calls Init and destroyed after TearDown has deleted
  // the API.
  VyrTest::SteamStandInScope steam;
  Vyr::VyrSteamAPI* api = nullptr;
  StrongRef<DuskvaneGame> game;
  StrongRef<DskCharacterClass> knight;
  StrongRef<DskTormentClass> torment;
  std::vector<StrongRef<DskCharacterInstanceBase>> heroes;
};

TEST_F(RunSummaryUploadTest, AWonRunReachesTheTormentBestRunAndSpeedrunBoardsWithItsDetails) {
  StrongRef<DskRunSummaryGUI> summary(new DskRunSummaryGUI(false, GAME_VARIANT_STANDARD));
  summary->UploadLeaderboards(DskRetireSummary::FromHero(Hero(GAME_VARIANT_STANDARD), true, false));
  ASSERT_TRUE(Pump());
  EXPECT_EQ(BoardLines("highest_torment_singl_knight"), (std::vector<std::string>{"board 2 1", Row(3, 4, "")}));
  // 3725.9 seconds of play count as 3725: truncated, never rounded.
  EXPECT_EQ(BoardLines("best_run_singl_knight"), (std::vector<std::string>{"board 2 1", Row(880, 6, " 3 3725")}));
  // Here the time is the score and the torment points are the only extra detail, the reverse of
  // best run, where XP 880 is the score.
  EXPECT_EQ(BoardLines("speedrun_singl_knight"), (std::vector<std::string>{"board 1 1", Row(3725, 5, " 3")}));
  EXPECT_TRUE(BoardLines("endless_floor_v2_singl_knight").empty());
}

TEST_F(RunSummaryUploadTest, ALostEndlessRunReachesTheTormentAndFloorBoardsOnly) {
  StrongRef<DskRunSummaryGUI> summary(new DskRunSummaryGUI(false, GAME_VARIANT_ENDLESS));
  summary->UploadLeaderboards(DskRetireSummary::FromHero(Hero(GAME_VARIANT_ENDLESS), true, true));
  ASSERT_TRUE(Pump());
  EXPECT_EQ(BoardLines("highest_torment_singl_knight"), (std::vector<std::string>{"board 2 1", Row(3, 4, "")}));
  EXPECT_TRUE(BoardLines("best_run_singl_knight").empty());
  EXPECT_TRUE(BoardLines("speedrun_singl_knight").empty());
  const std::vector<std::string> floors = BoardLines("endless_floor_v2_singl_knight");
  // A fatal assertion, because floors[1] below would read out of range on a missing or short file.
  ASSERT_EQ(floors.size(), 2u);
  EXPECT_EQ(floors[1], Row(13, 4, ""));
}

}  // namespace
