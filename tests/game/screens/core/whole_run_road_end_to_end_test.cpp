// A whole standard run played in the built program by the mouse alone, one run a window size: from
// the launcher's opening and the game's pedestal through the main menu, hero creation, every floor's
// path, battle, rewards and location, to the last boss, the run's summary and its unlocks, and the
// main menu again. Every screen is shot and audited; afterwards the hero's file is in the dead slot
// and the progress file holds the victory. Only the screens shot are drawn: a few minutes a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/rules/run/duskvane_data.h"
#include "game/rules/run/location_action_instance.h"
#include "tests/game/screens/core/game_program.h"
#include "tests/game/screens/core/mouse_road_player.h"
#include "tests/game/rules/run/scripted_run.h"
#include "tests/launcher/app/program_run.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace MouseRoad;

constexpr int kFloors = 12;

class WholeRunRoadEndToEndTest : public testing::TestWithParam<Resolution> {};

TEST_P(WholeRunRoadEndToEndTest, TheMouseWinsARunFromTheMainMenuThroughEveryFloorToTheSummaryAndTheMenuAgain) {
#if defined(__SANITIZE_ADDRESS__)
  // Minutes in the plain build, past the time limit under the sanitizer, where the floor road plays
  // the first floor's screens.
  GTEST_SKIP() << "a whole run is not played under the address sanitizer";
#endif
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const Resolution resolution = GetParam();
  const fs::path scratch = VyrTest::MakeScratchFolder("whole_run_road_" + SizeOf(resolution));
  const VyrTest::ProgramResult result = RunMouseRoad(
      scratch, resolution, Goal::WHOLE_RUN, ScriptedRun::kWholeRunSeed,
      RoadPlayer::kWholeRunAlarmSeconds);
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << result.Tail();
  ASSERT_EQ(result.exitCode, 0) << result.Tail();
  GameProgram::ExpectNoErrorLines(result);
  for (const char* reached : {"the launcher's opening is skipped by holding Space", "the game's pedestal launches",
                              "the main menu is up", "the game modes are shown", "hero creation is up, class wayfarer",
                              "the run summary is up: won", "the main menu is up again", "the road reached its end"})
    EXPECT_FALSE(Reports(result, reached).empty()) << reached << "\n" << result.Tail();
  // Every floor's battle won by dragged cards; the last one ends the run.
  std::vector<std::string> shots = {"launcher", "main_menu", "game_mode", "hero_select", "creation", "hero_select_again",
                                    "run_summary", "main_menu_after_run"};
  std::vector<std::string> named;
  for (int floor = 1; floor <= kFloors; ++floor) {
    const std::vector<std::string> battles = Reports(result, "battle of floor " + std::to_string(floor) + " ended: ");
    ASSERT_EQ(battles.size(), 1u) << "floor " << floor << "\n" << result.Tail();
    EXPECT_NE(battles[0].find(": won, run over " + std::string(floor == kFloors ? "1" : "0")), std::string::npos)
        << battles[0];
    for (const char* shot : {"party", "party_path_chosen", "battle"}) named.push_back(shot + std::string("_floor") + std::to_string(floor));
  }
  for (const char* reward : {"gemstones taken", "a card reward taken", "a companion reward taken", "rewards taken",
                             "the location screen is up", "the option was used"})
    EXPECT_FALSE(Reports(result, reward).empty()) << reward << "\n" << result.Tail();
  ExpectBarShowsHeldArtifacts(result);
  for (const std::string& shot : named) shots.push_back(shot);
  std::vector<const char*> names;
  for (const std::string& shot : shots) names.push_back(shot.c_str());
  ExpectShotsAudited(result, scratch, resolution, names);

  // The hero's file went to the dead slot; the progress holds the first victory at torment 0 and the
  // class's experience raised by the run's score.
  const ScriptedRun::HeroSlots slots = ScriptedRun::FindHeroSlots(scratch);
  EXPECT_TRUE(slots.dead);
  EXPECT_FALSE(slots.living);
  DskDuskvaneData progress;
  ASSERT_TRUE(ScriptedRun::ReadProgress(scratch, progress));
  EXPECT_TRUE(progress.gameModeFlag);
  EXPECT_EQ(progress.unlockData.maxWonTorment, 0);
  ASSERT_TRUE(progress.classProgress.count("wayfarer"));
  const std::vector<std::string> summary = Reports(result, "the run summary is up: won, score ");
  ASSERT_EQ(summary.size(), 1u) << result.Tail();
  unsigned score = 0;
  ASSERT_EQ(std::sscanf(summary[0].c_str(), "the run summary is up: won, score %u", &score), 1) << summary[0];
  EXPECT_GT(score, 0u);
  EXPECT_EQ(progress.classProgress.at("wayfarer").experience, score);
  EXPECT_EQ(progress.classProgress.at("wayfarer").winCount, 1u);
  EXPECT_FALSE(progress.unlockData.unlocks.empty());
}

INSTANTIATE_TEST_SUITE_P(Resolutions, WholeRunRoadEndToEndTest,
                         testing::Values(Resolution{1920, 1080}, Resolution{1280, 720}),
                         [](const testing::TestParamInfo<Resolution>& info) { return SizeOf(info.param); });

}  // namespace
