// A whole standard run won by a game controller alone, one run a window size: the launcher, the
// intro, the game's menu, a new hero (the run seeded as its creation opens), every floor's party
// screen, battle, rewards and location to the last boss, with the side windows over floor 2's
// battle; then the won run's summary with its details and unlocks, the statistics, the feedback and
// the launcher again (tests/game/screens/core/pad_road_player.h plays it). Afterwards the almanac counts the
// run's unlocks, the statistics and leaderboards hold the run, and the hero's file is in the dead slot.
// Only the screens shot are drawn: a few minutes a run.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/rules/run/duskvane_data.h"
#include "tests/game/screens/core/game_program.h"
#include "tests/game/screens/core/pad_road_player.h"
#include "tests/game/screens/core/road_player.h"
#include "tests/game/rules/run/scripted_run.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace PadRoad;

constexpr int kFloors = 12;
// Steps of the stepped clock a second: a quarter of the frames of sixty for the same play.
constexpr uint32_t kFramesPerSecond = 15;

// The run's steps outside its floors, in order.
constexpr Step kWholeRun[] = {
    {"the launcher menu is up", nullptr},
    {"the opening is skipped", nullptr},
    {"reached launcher", nullptr},
    {"the game's pedestal launches", nullptr},
    {"reached notice", nullptr},
    {"the notice is closed", nullptr},
    {"reached game_menu", "GamepadStateMainMenu"},
    {"reached game_modes", nullptr},
    {"reached hero_select", "GamepadCharacterSelection"},
    {"the town camera glided", nullptr},
    {"reached hero_create", "GamepadCharacterCreate"},
    {"press the sample class of the seeded run", nullptr},
    {"the hero is made: class wayfarer", nullptr},
    {"reached hero_selected", nullptr},
    {"reached party_floor1", "GamepadStateAdventure"},
    {"floor 1's path is chosen", nullptr},
    {"reached battle_floor1", "GamepadStateBattle"},
    {"reached rewards_floor1", nullptr},
    {"reached reward_taken_floor1", nullptr},
    {"reached location_floor1", nullptr},
    {"reached party_floor2", nullptr},
    {"the almanac is open", "GamepadStateAlmanac"},
    {"the almanac shows section 1 after RB", nullptr},
    {"the almanac shows section 0 after LB", nullptr},
    {"reached almanac_floor2", nullptr},
    {"the almanac is closed", nullptr},
    {"reached character_details_floor2", "GamepadCharacterDetails"},
    {"the hero's details are closed", nullptr},
    {"reached pause_floor2", "GamepadPause"},
    {"reached options_floor2", "GamepadOptions"},
    {"the run summary is up: won", nullptr},
    {"reached summary", "GamepadStateRunSummary"},
    {"reached summary_details", nullptr},
    {"reached unlock_1", nullptr},
    {"the main menu is up after the run", nullptr},
    {"reached game_menu_after_run", nullptr},
    {"reached statistics_menu", nullptr},
    {"reached statistics", "GamepadStateStatistics"},
    {"the run history holds 1 run", nullptr},
    {"the run history is sorted by pad", nullptr},
    {"reached statistics_history", nullptr},
    {"reached statistics_details", nullptr},
    {"the leaderboards list", nullptr},
    {"the leaderboards' mode filter is changed by pad", nullptr},
    {"reached statistics_leaderboards", nullptr},
    {"reached feedback_form", nullptr},
    {"the feedback is answered: feedback_upload_success", nullptr},
    {"reached feedback", nullptr},
    {"reached launcher_again", nullptr},
    {"the road is done", nullptr},
};

// The one report that starts so; empty when there is none.
std::string Only(const VyrTest::ProgramResult& result, const std::string& start) {
  const std::vector<std::string> lines = result.Reported(kTag, start);
  EXPECT_EQ(lines.size(), 1u) << start;
  return lines.empty() ? std::string() : lines.front();
}

class PadWholeRunEndToEndTest : public testing::TestWithParam<Resolution> {};

TEST_P(PadWholeRunEndToEndTest, TheGameControllerAloneWinsAWholeRunFromTheLauncherToTheLauncherAgain) {
#if defined(__SANITIZE_ADDRESS__)
  // Minutes in the plain build, past the time limit under the sanitizer, where the pad road plays the
  // first floor's screens.
  GTEST_SKIP() << "a whole run is not played under the address sanitizer";
#endif
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const Resolution resolution = GetParam();
  const fs::path scratch = VyrTest::MakeScratchFolder("pad_whole_run_" + SizeOf(resolution));
  const PadRun run =
      RunPadRoad(scratch, resolution, Goal::WHOLE_RUN, ScriptedRun::kWholeRunSeed,
                 RoadPlayer::kWholeRunAlarmSeconds, kFramesPerSecond);
  const VyrTest::ProgramResult& result = run.result;
  for (const std::string& line : result.Reported(kTag, "")) std::printf("%s\n", line.c_str());
  ExpectRoadPlayed(run, Goal::WHOLE_RUN);
  ExpectSteps(result, kWholeRun, std::size(kWholeRun));

  // Every floor's battle won by the pad, the last one ending the run; each floor's screens shot.
  for (int floor = 1; floor <= kFloors; ++floor) {
    const std::string suffix = "_floor" + std::to_string(floor);
    const std::vector<std::string> battles = result.Reported(kTag, "battle of floor " + std::to_string(floor) + " ended: ");
    ASSERT_EQ(battles.size(), 1u) << "floor " << floor << "\n" << result.Tail();
    EXPECT_NE(battles[0].find(": won, run over " + std::string(floor == kFloors ? "1" : "0")), std::string::npos)
        << battles[0];
    EXPECT_FALSE(result.Reported(kTag, "reached party" + suffix + " ").empty()) << floor;
    EXPECT_FALSE(result.Reported(kTag, "reached battle" + suffix + " ").empty()) << floor;
    if (floor < kFloors) {
      EXPECT_FALSE(result.Reported(kTag, "reached rewards" + suffix + " ").empty()) << floor;
    }
  }
  for (const char* taken : {"gemstones taken", "a reward of kind 1 taken 1", "the location's option is used"})
    EXPECT_FALSE(result.Reported(kTag, taken).empty()) << taken;
  EXPECT_LE(result.Reported(kTag, "a reward of kind 4 taken 1").size(), 1u) << "one companion at most";

  // The town showed the new hero on the heroes' billboard.
  const std::string town = Only(result, "the town's heroes with the new hero selected");
  const size_t lookAt = town.find("the hero's look ");
  ASSERT_NE(lookAt, std::string::npos) << town;
  const std::string look = town.substr(lookAt + 16);
  EXPECT_NE(look, "none") << town;
  EXPECT_NE(town.find("[" + look + " |"), std::string::npos) << town;

  // The almanac counts what the run unlocked.
  const std::string gained = Only(result, "the almanac's completion gained ");
  EXPECT_GT(std::atoi(gained.c_str() + std::string("the almanac's completion gained ").size()), 0) << gained;

  // The leaderboards list the run's score.
  const std::string boards = Only(result, "the leaderboards list ");
  const size_t scoreAt = boards.find("the run's score ");
  ASSERT_NE(scoreAt, std::string::npos) << boards;
  const std::string score = boards.substr(scoreAt + 16, boards.find(':', scoreAt) - scoreAt - 16);
  EXPECT_GT(std::atoi(score.c_str()), 0) << boards;
  EXPECT_NE(boards.find(" " + score + " ("), std::string::npos) << boards;

  // The hero's file went to the dead slot; the progress holds the first victory at torment 0.
  const ScriptedRun::HeroSlots slots = ScriptedRun::FindHeroSlots(scratch);
  EXPECT_TRUE(slots.dead);
  EXPECT_FALSE(slots.living);
  DskDuskvaneData progress;
  ASSERT_TRUE(ScriptedRun::ReadProgress(scratch, progress));
  EXPECT_EQ(progress.unlockData.maxWonTorment, 0);
  ASSERT_TRUE(progress.classProgress.count("wayfarer"));
  EXPECT_EQ(progress.classProgress.at("wayfarer").winCount, 1u);
  EXPECT_FALSE(progress.unlockData.unlocks.empty());
}

INSTANTIATE_TEST_SUITE_P(Resolutions, PadWholeRunEndToEndTest,
                         testing::Values(Resolution{1920, 1080}, Resolution{1280, 720}),
                         [](const testing::TestParamInfo<Resolution>& info) { return SizeOf(info.param); });

}  // namespace
