// The first floor of a single-player run played in the built program, on OpenGL under SDL's offscreen
// driver with a stepped clock and a fresh user folder, only through mouse and key input posted to the
// window: the main menu, the standard game mode, hero select, creation, select again, the party screen
// with floor 1's path, the first battle won by cards dragged onto the monsters and turns ended by the
// End turn button, the rewards taken, the location screen and the next floor's party screen. Every
// screen is shot and audited. A second run is killed at the first reward screen, and a child started
// again on the same user folder finds the hero waiting at its reward with the same cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/rules/run/location_action_instance.h"
#include "tests/game/screens/core/game_program.h"
#include "tests/game/screens/core/mouse_road_player.h"
#include "tests/launcher/app/program_run.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace MouseRoad;

class FloorRoadEndToEndTest : public testing::TestWithParam<Resolution> {};

TEST_P(FloorRoadEndToEndTest, TheFirstFloorIsPlayedByTheMouseFromTheMainMenuToTheNextFloorsPartyScreen) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a battle won on OpenGL takes minutes under the address sanitizer; the road to the hand runs there";
#endif
  const Resolution resolution = GetParam();
  const fs::path scratch = VyrTest::MakeScratchFolder("floor_road_" + SizeOf(resolution));
  const VyrTest::ProgramResult result = RunMouseRoad(scratch, resolution, Goal::FLOOR);
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << result.Tail();
  ASSERT_EQ(result.exitCode, 0) << result.Tail();
  GameProgram::ExpectNoErrorLines(result);
  for (const char* reached :
       {"the main menu is up", "the game modes are shown", "the hero select screen is up, heroes 0",
        "hero creation is up, class wayfarer", "back on the hero select screen, heroes 1", "the party screen is up: party",
        "floor 1's path is chosen", "the battle's tutorial is open", "the battle shows the hand", "the battle ended: won", "the reward screen is up",
        "gemstones taken", "rewards taken", "the location screen is up", "the party screen is up: party_next_floor",
        "the road reached its end"})
    EXPECT_FALSE(Reports(result, reached).empty()) << reached << "\n" << result.Tail();
  const std::vector<std::string> played = Reports(result, "dragged ");
  EXPECT_NE(std::count_if(played.begin(), played.end(),
                          [](const std::string& line) { return line.ends_with("played 1"); }),
            0);
  const std::vector<std::string> taken = Reports(result, "rewards taken: ");
  ASSERT_EQ(taken.size(), 1u);
  int count = 0, of = 0;
  ASSERT_EQ(std::sscanf(taken[0].c_str(), "rewards taken: %d of %d", &count, &of), 2) << taken[0];
  EXPECT_EQ(count, of) << taken[0];
  ExpectBarShowsHeldArtifacts(result);
  ExpectShotsAudited(result, scratch, resolution,
                     {"main_menu", "game_mode", "hero_select", "creation", "hero_select_again", "party",
                      "party_path_chosen", "battle_tutorial", "battle", "card_on_monster", "rewards", "rewards_taken",
                      "location", "location_after_option",
                      "party_next_floor"});
}

// Slow frames, as on a busy machine: ten a second, and every click made and let go inside one frame.
// The whole first floor still takes every click it needs, through the program's own mouse path.
TEST(FloorRoadSlowFramesTest, AtTenFramesASecondWithClicksInsideOneFrameTheFirstFloorLosesNoClick) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a battle won on OpenGL takes minutes under the address sanitizer; the road to the hand runs there";
#endif
  const Resolution resolution{1280, 720};
  const fs::path scratch = VyrTest::MakeScratchFolder("floor_road_slow_" + SizeOf(resolution));
  const VyrTest::ProgramResult result = RunMouseRoad(scratch, resolution, Goal::FLOOR, 0, 0, 10, true);
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << result.Tail();
  ASSERT_EQ(result.exitCode, 0) << result.Tail();
  GameProgram::ExpectNoErrorLines(result);
  for (const char* reached :
       {"the main menu is up", "hero creation is up, class wayfarer", "floor 1's path is chosen",
        "the battle ended: won", "rewards taken", "the location screen is up",
        "the party screen is up: party_next_floor", "the road reached its end"})
    EXPECT_FALSE(Reports(result, reached).empty()) << reached << "\n" << result.Tail();
  // A click the screen did not take shows as a wait in vain or a click that could not be made.
  EXPECT_TRUE(result.Matching("waited in vain").empty()) << result.Tail();
  const std::vector<std::string> taken = Reports(result, "rewards taken: ");
  ASSERT_EQ(taken.size(), 1u);
  int count = 0, of = 0;
  ASSERT_EQ(std::sscanf(taken[0].c_str(), "rewards taken: %d of %d", &count, &of), 2) << taken[0];
  EXPECT_EQ(count, of) << "no reward skipped by a click meant for another button: " << taken[0];
}

// A new player who plays every card by a quick click on it and a quick click on its target, at ten
// frames a second: no card goes back to the hand for want of a held button, and the floor is won.
class FloorRoadClickThenClickTest : public testing::TestWithParam<Resolution> {};

TEST_P(FloorRoadClickThenClickTest, QuickClicksOnACardAndItsTargetAloneWinTheFirstFloor) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a battle won on OpenGL takes minutes under the address sanitizer; the road to the hand runs there";
#endif
  const Resolution resolution = GetParam();
  const fs::path scratch = VyrTest::MakeScratchFolder("floor_road_clicks_" + SizeOf(resolution));
  const VyrTest::ProgramResult result = RunMouseRoad(scratch, resolution, Goal::FLOOR, 0, 0, 10, true,
                                                     [](MouseRoadPlayer& player) { player.clickThenClick = true; });
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << result.Tail();
  ASSERT_EQ(result.exitCode, 0) << result.Tail();
  GameProgram::ExpectNoErrorLines(result);
  for (const char* reached : {"the battle shows the hand", "the battle ended: won", "rewards taken",
                              "the party screen is up: party_next_floor", "the road reached its end"})
    EXPECT_FALSE(Reports(result, reached).empty()) << reached << "\n" << result.Tail();
  EXPECT_TRUE(Reports(result, "dragged ").empty()) << result.Tail();
  const std::vector<std::string> played = Reports(result, "clicked ");
  ASSERT_FALSE(played.empty()) << result.Tail();
  // Every card the player went for was aimed and played at the first try of its two clicks.
  for (const std::string& line : played) EXPECT_TRUE(line.ends_with("aimed 1, played 1")) << line;
}

INSTANTIATE_TEST_SUITE_P(Resolutions, FloorRoadClickThenClickTest,
                         testing::Values(Resolution{1920, 1080}, Resolution{1280, 720}),
                         [](const testing::TestParamInfo<Resolution>& info) { return SizeOf(info.param); });

// What a killed run keeps does not hang on the window's size: one size, two programs.
TEST(FloorRoadKillTest, AChildKilledAtTheFirstRewardFindsTheHeroWaitingThereWithTheSameCardsWhenStartedAgain) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a battle won on OpenGL takes minutes under the address sanitizer; the road to the hand runs there";
#endif
  const Resolution resolution{1280, 720};
  const fs::path scratch = VyrTest::MakeScratchFolder("floor_road_kill_" + SizeOf(resolution));
  const VyrTest::ProgramResult killed = RunMouseRoad(scratch, resolution, Goal::KILL_AT_REWARD);
  ASSERT_FALSE(killed.exited) << killed.Tail();
  EXPECT_EQ(killed.signal, SIGKILL) << killed.Tail();
  ASSERT_FALSE(Reports(killed, "killed at the reward screen").empty()) << killed.Tail();
  GameProgram::ExpectNoErrorLines(killed);
  const std::vector<std::string> deck = Reports(killed, "hero deck: ");
  const std::vector<std::string> offered = Reports(killed, "cards offered: ");
  ASSERT_EQ(deck.size(), 1u) << killed.Tail();
  ASSERT_EQ(offered.size(), 1u) << killed.Tail();
  EXPECT_NE(offered[0], "cards offered: ");
  ExpectShotsAudited(killed, scratch, resolution, {"battle", "rewards"});

  const VyrTest::ProgramResult resumed = RunMouseRoad(scratch, resolution, Goal::RESUME);
  ASSERT_TRUE(resumed.exited) << "the run ended by signal " << resumed.signal << "\n" << resumed.Tail();
  ASSERT_EQ(resumed.exitCode, 0) << resumed.Tail();
  GameProgram::ExpectNoErrorLines(resumed);
  EXPECT_FALSE(Reports(resumed, "the hero select screen is up, heroes 1").empty()) << resumed.Tail();
  EXPECT_FALSE(Reports(resumed, "the play button says char_sel_reward_btn").empty()) << resumed.Tail();
  // The hero select screen's hero, then the reward screen's: the deck at the kill.
  const std::vector<std::string> deckAgain = Reports(resumed, "hero deck: ");
  ASSERT_EQ(deckAgain.size(), 2u) << resumed.Tail();
  EXPECT_EQ(deckAgain[0], deck[0]);
  EXPECT_EQ(deckAgain[1], deck[0]);
  const std::vector<std::string> offeredAgain = Reports(resumed, "cards offered: ");
  ASSERT_EQ(offeredAgain.size(), 1u) << resumed.Tail();
  EXPECT_EQ(offeredAgain[0], offered[0]);
  EXPECT_FALSE(Reports(resumed, "rewards taken: ").empty()) << resumed.Tail();
  ExpectShotsAudited(resumed, scratch, resolution, {"main_menu", "game_mode", "hero_select_reward", "rewards"});
}

INSTANTIATE_TEST_SUITE_P(Resolutions, FloorRoadEndToEndTest,
                         testing::Values(Resolution{1920, 1080}, Resolution{1280, 720}),
                         [](const testing::TestParamInfo<Resolution>& info) { return SizeOf(info.param); });

}  // namespace
