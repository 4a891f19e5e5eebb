// The whole program played by a game controller alone from the launcher: the first floor, the side
// windows over floor 2's battle, the run abandoned, its summary, the statistics, the feedback and
// the launcher again (tests/game/screens/core/pad_road_player.cpp plays it).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/screens/core/game_program.h"
#include "tests/game/screens/core/pad_road_player.h"
#include "tests/game/screens/core/road_player.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace PadRoad;

// The road's steps in order.
constexpr Step kRoad[] = {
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
    {"the hero is made: class wayfarer", nullptr},
    {"reached party", "GamepadStateAdventure"},
    {"floor 1's path is chosen", nullptr},
    {"reached battle", "GamepadStateBattle"},
    {"the battle is over", nullptr},
    {"reached rewards", nullptr},
    {"reached reward_taken", nullptr},
    {"reached location", nullptr},
    {"the location's option is used", nullptr},
    {"reached party_again", nullptr},
    {"floor 2's path is chosen", nullptr},
    {"the almanac is open", "GamepadStateAlmanac"},
    {"the almanac shows section 1 after RB", nullptr},
    {"the almanac shows section 0 after LB", nullptr},
    {"reached almanac", nullptr},
    {"the almanac is closed", nullptr},
    {"reached character_details", "GamepadCharacterDetails"},
    {"the hero's details are closed", nullptr},
    {"reached pause", "GamepadPause"},
    {"reached options", "GamepadOptions"},
    {"reached abandon", nullptr},
    {"reached summary", "GamepadStateRunSummary"},
    {"reached summary_details", nullptr},
    {"reached game_menu_after_run", nullptr},
    {"reached statistics_menu", nullptr},
    {"reached statistics", "GamepadStateStatistics"},
    {"the run history holds 1 run", nullptr},
    {"the run history is sorted by pad", nullptr},
    {"reached statistics_history", nullptr},
    {"reached statistics_details", nullptr},
    {"the leaderboards' mode filter is changed by pad", nullptr},
    {"reached statistics_leaderboards", nullptr},
    {"reached feedback_form", nullptr},
    {"the feedback is answered: feedback_upload_success", nullptr},
    {"reached feedback", nullptr},
    {"reached launcher_again", nullptr},
    {"the road is done", nullptr},
};

// The fixture holds no state or set-up of its own. The window size arrives as the test parameter,
// and what an instance needs is built in the test body.
class PadRoadEndToEndTest : public testing::TestWithParam<Resolution> {};

// The road is played once, by RunPadRoad; the checks and the print-out after it all work from the
// PadRun it returned.
TEST_P(PadRoadEndToEndTest, TheProgramIsPlayedFromTheLauncherByTheGameControllerAlone) {
  // GTEST_SKIP returns from the test body, so without the packages no scratch folder is made, no
  // road is played and the test counts as skipped, not failed.
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  // Read before the sanitizer's check, which compares the width: 1920 > 1280 skips, while 1280 >
  // 1280 is false and goes on to play.
  const Resolution resolution = GetParam();
#if defined(__SANITIZE_ADDRESS__)
  // The road is the same at either size; under the sanitizer one size is checked, the smaller.
  if (resolution.width > 1280) GTEST_SKIP() << "under the address sanitizer the road runs at 1280x720 only";
#endif
  // The size is part of the folder's name, so the two instances ask for different folders.
  const fs::path scratch = VyrTest::MakeScratchFolder("pad_road_e2e_" + SizeOf(resolution));
  const PadRun run = RunPadRoad(scratch, resolution, Goal::ABANDON, 0, RoadPlayer::kLongRoadAlarmSeconds, 60);
  // The goal here must be the one given to RunPadRoad above.
  ExpectRoadPlayed(run, Goal::ABANDON);
  // The array decays to a pointer in the call, so its length goes along; std::size keeps that
  // length right when a step is added to kRoad.
  ExpectSteps(run.result, kRoad, std::size(kRoad));
  // Even a fatal assertion inside a helper returns only from that helper, so by default these
  // lines are printed for a failed road too.
  for (const std::string& line : run.result.Reported(kTag, "")) std::printf("%s\n", line.c_str());
}

// SizeOf also names each instance, so it must give a distinct result for each size, made only of
// letters, digits and underscores, as GoogleTest demands of parameter names.
INSTANTIATE_TEST_SUITE_P(Resolutions, PadRoadEndToEndTest, testing::Values(Resolution{1920, 1080}, Resolution{1280, 720}),
                         [](const testing::TestParamInfo<Resolution>& info) { return SizeOf(info.param); });

}  // namespace
