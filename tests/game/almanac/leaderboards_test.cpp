// The game's board uploads run as platform upload commands against the Steam stand-in.
#include "game/almanac/leaderboards.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/online/steam_api.h"
#include "engine/online/steam_api_commands.h"
#include "game/content/character_class.h"
#include "game/run/character_variants.h"
#include "tests/support/fresh_root.h"
#include "tests/support/steam_standin.h"

namespace {

namespace fs = std::filesystem;
using Vyr::StrongRef;

class LeaderboardUploadTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    previous = fs::current_path();
    api = new Vyr::VyrSteamAPI;
    ASSERT_TRUE(api->Init());
    fs::current_path(previous);  // the start enters the executable's folder
    boards = new DskLeaderboardCollection("Leaderboards");
    knight = new DskCharacterClass("knight");
    hero = new DskCharacterInstanceSingle("hero");
    hero->SetCharacterClass(knight.Get());
  }
  void TearDown() override {
    // The boards go before the api, because destroying them cancels the uploads that are still
    // waiting.
    boards.Reset();
    delete api;
    FreshRootTest::TearDown();
  }
  bool PumpUntil(const std::function<bool()>& done) {
    // The limit of 20 seconds turns an upload that never ends into a failed test instead of a
    // hang.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      // Both updates are needed: the api moves the commands and their answers on, and the boards
      // drop the uploads that have ended.
      api->Update(0.016f);
      boards->Update(0.016f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // A board that was never stored has no file, which gives an empty list and no error.
  std::vector<std::string> BoardLines(const std::string& name) {
    std::ifstream in(fs::path(Steam::StandIn().storeFolder) / ("leaderboard_" + name + ".txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::string Row(int32_t score, const std::string& details) {
    return "row " + std::to_string(Steam::StandIn().account) + " " + std::to_string(score) + " " + details + " Player";
  }

  VyrTest::SteamStandInScope steam;
  fs::path previous;
  Vyr::VyrSteamAPI* api = nullptr;
  StrongRef<DskLeaderboardCollection> boards;
  StrongRef<DskCharacterClass> knight;
  StrongRef<DskCharacterInstanceBase> hero;
};

TEST_F(LeaderboardUploadTest, ScoresReachTheirBoardAndTheBetterOneStays) {
  const DskLeaderboardDate date{2024, 3, 5, 10, 11, 12};
  DskSteamLeaderboardBase* speedrun = boards->GetBoard(DskLeaderboardCollection::SPEEDRUN);
  speedrun->UploadScore(hero.Get(), 3725, date, {5});
  ASSERT_EQ(speedrun->PendingUploads().size(), 1u);
  ASSERT_TRUE(PumpUntil([&] { return speedrun->PendingUploads().empty(); })) << "ended uploads are dropped";
  // The first detail number counts those after it: 5 for 0, 2024, 3, 5 and the extra value 5. The
  // time of day in the date is not stored.
  EXPECT_EQ(BoardLines("speedrun_singl_knight"), std::vector<std::string>({"board 1 1", Row(3725, "5 0 2024 3 5 5")}))
      << "a lower-is-better board sorts ascending";

  speedrun->UploadScore(hero.Get(), 4000, date, {6});
  ASSERT_TRUE(PumpUntil([&] { return speedrun->PendingUploads().empty(); }));
  EXPECT_EQ(BoardLines("speedrun_singl_knight")[1], Row(3725, "5 0 2024 3 5 5")) << "a slower run is not kept";

  DskSteamLeaderboardBase* wins = boards->GetBoard(DskLeaderboardCollection::WINS);
  wins->UploadScore(hero.Get(), 3, date);
  ASSERT_TRUE(PumpUntil([&] { return wins->PendingUploads().empty(); }));
  // Without an extra value four details remain, and the board line starts with 2 where the
  // ascending board has 1.
  EXPECT_EQ(BoardLines("wins_singl_knight"), std::vector<std::string>({"board 2 1", Row(3, "4 0 2024 3 5")}));
}

TEST_F(LeaderboardUploadTest, AnExcludedAccountUploadsNothing) {
  // The exclusion is checked when the score is handed in, so no upload is even queued.
  api->AddLeaderboardExcludedAccount(Vyr::VyrSteamAPI::GetLocalAccountId());
  DskSteamLeaderboardBase* wins = boards->GetBoard(DskLeaderboardCollection::WINS);
  wins->UploadScore(hero.Get(), 3, DskLeaderboardDate{2024, 3, 5});
  EXPECT_TRUE(wins->PendingUploads().empty());
}

TEST_F(LeaderboardUploadTest, DestroyingTheBoardsCancelsUploadsStillWaiting) {
  DskSteamLeaderboardBase* wins = boards->GetBoard(DskLeaderboardCollection::WINS);
  wins->UploadScore(hero.Get(), 3, DskLeaderboardDate{2024, 3, 5});
  // A weak pointer watches the command without keeping it alive; a shared one would make the check
  // for its end fail.
  std::weak_ptr<Vyr::SteamAPIUploadCustomLeaderboardCommand> command = wins->PendingUploads()[0].command;
  boards.Reset();  // nothing delivered its answers: the upload still waits for the board
  EXPECT_TRUE(command.expired());
  // Gives a cancelled upload the chance to go through by mistake before the board's file is
  // checked.
  for (int i = 0; i < 5; ++i) api->Update(0.016f);
  EXPECT_TRUE(BoardLines("wins_singl_knight").empty());
  EXPECT_TRUE(log->Contains("Leaderboard \"wins_singl_knight\" could not be found or created (004)"));
}

}  // namespace
