// Whole runs of the built program from the game's main menu, played by the scripted player in a
// child process: a run played to win, one whose player only ends its turns, one seed played twice,
// and an endless run. The player reports each step; the test reads the reports, the log and the
// files the run left in the user folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/run/duskvane_data.h"
#include "tests/game/screens/core/game_program.h"
#include "tests/game/screens/core/road_player.h"
#include "tests/game/rules/run/scripted_run.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using ScriptedRun::Reports;
using ScriptedRun::Tail;

constexpr uint32_t kSeed = 20261218;
// A whole run whose map and rewards take the player, on its way to the win, to a location of every
// kind and to the artifacts that act at pick-up and at a battle's start.
constexpr uint32_t kEveryKindRunSeed = 20261303;
// A whole run takes about 100000 frames from its seed: a run stuck on a screen ends well before the
// test's timeout, also in the sanitizer build.
constexpr int32_t kWholeRunFrames = 130000;

const std::map<std::string, std::string>& kLocationKinds = ScriptedRun::SampleLocationKinds();

bool Has(const VyrTest::ProgramResult& result, const std::string& report) {
  return !Reports(result, report).empty();
}

using ScriptedRun::ReadProgress;
using ScriptedRun::UserFiles;

VyrTest::ProgramResult RunChecked(const fs::path& scratch, const ScriptedRun::Options& options) {
  VyrTest::ProgramResult result = ScriptedRun::Run(GameProgram::Folder(), scratch, options);
  // The player's steps, for whoever reads the test's output.
  for (const std::string& step : Reports(result, "")) std::printf("%s\n", step.c_str());
  EXPECT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << Tail(result);
  EXPECT_EQ(result.exitCode, 0) << Tail(result);
  GameProgram::ExpectNoErrorLines(result);
  EXPECT_FALSE(Has(result, "stuck after")) << Tail(result);
  return result;
}

void ExpectTheRoadToTheFirstBattle(const VyrTest::ProgramResult& result) {
  for (const char* step : {"game modes: ", "creating a hero of class wayfarer", "hero created: class wayfarer, floor 1",
                           "the party screen is up", "floor 1: paths ", "battle of floor 1 against "})
    EXPECT_TRUE(Has(result, step)) << step << "\n" << Tail(result);
}

// The first floor whole: its battle won by card plays, every reward taken (the companion among them),
// an option used at the visit's locations, then the party screen of floor 2. The sample hero falls on
// floor 2 to the summoners' swarm, so the run is played to there.
TEST(RunEndToEndTest, AScriptedPlayerWinsTheFirstFloorTakesItsRewardsAndUsesItsLocations) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("run_e2e_win");
  ScriptedRun::Options options;
  options.seed = kSeed;
  options.lastFloor = 1;
  const VyrTest::ProgramResult result = RunChecked(scratch, options);
  ExpectTheRoadToTheFirstBattle(result);
  const std::vector<std::string> battles = Reports(result, "battle of floor 1 ended: ");
  ASSERT_EQ(battles.size(), 1u) << Tail(result);
  EXPECT_NE(battles[0].find("kind 0,"), std::string::npos) << battles[0];
  EXPECT_NE(battles[0].find("monsters left: none"), std::string::npos) << battles[0];
  EXPECT_EQ(battles[0].find("cards played 0,"), std::string::npos) << battles[0];
  EXPECT_NE(battles[0].find("run over 0"), std::string::npos) << battles[0];

  // The rewards: gemstones, a card and (on this seed's first floor) a companion, each taken.
  ASSERT_EQ(Reports(result, "rewards of floor 1: gemstones ").size(), 1u) << Tail(result);
  EXPECT_TRUE(Has(result, "reward gemstones taken: gemstones 3 -> 4")) << Tail(result);
  EXPECT_TRUE(Has(result, "reward card: card ")) << Tail(result);
  EXPECT_TRUE(Has(result, "reward companion: companion wayfarer_moth_squire chosen")) << Tail(result);
  EXPECT_TRUE(Has(result, "rewards left: taken 3 of 3, companions 1")) << Tail(result);

  // The location screen after the floor: three locations, an option used, then floor 2's party screen.
  const std::vector<std::string> locations = Reports(result, "locations after floor 1: ");
  ASSERT_EQ(locations.size(), 1u) << Tail(result);
  EXPECT_EQ(std::count(locations[0].begin(), locations[0].end(), ','), 2) << locations[0];
  EXPECT_FALSE(Reports(result, "location ").empty());
  bool used = false;
  for (const std::string& line : Reports(result, "location "))
    used = used || line.find(": option ") != std::string::npos;
  EXPECT_TRUE(used) << Tail(result);
  EXPECT_TRUE(Has(result, "past floor 1: the run stops here")) << Tail(result);

  // The run log holds the battle and the rewards; the hero's file is a living one.
  const std::vector<std::string> log = Reports(result, "run log ");
  const auto logged = [&log](const std::string& text) {
    return std::any_of(log.begin(), log.end(),
                       [&text](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(logged("BATTLE_FINISHED (floor: 1)")) << Tail(result);
  EXPECT_TRUE(logged("CHAR_PARAM (Floor, 1)")) << Tail(result);
  bool living = false;
  for (const auto& [name, bytes] : UserFiles(scratch))
    living = living || (name.find("slot_") != std::string::npos && name.ends_with(".dat"));
  EXPECT_TRUE(living);
}

// The whole standard run: twelve floors, their minibosses and the final boss beaten, then the summary
// of a won run, the hero's file in the dead slot and the victory in the progress file.
// The hero carries a torment of every kind, so the victory is won at its torment level. Its one
// companion brings a share of monsters of its own to every battle, and the player plays its hand too.
TEST(RunEndToEndTest, AScriptedPlayerWinsAWholeRun) {
#if defined(__SANITIZE_ADDRESS__)
  // Minutes in the plain build, past the time limit under the sanitizer; the first floors' tests run there.
  GTEST_SKIP() << "a whole run is not played under the address sanitizer";
#endif
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("run_e2e_whole");
  ScriptedRun::Options options;
  options.seed = kEveryKindRunSeed;
  options.fastMonsterTurns = true;
  options.torments = true;
  options.locationKinds = kLocationKinds;
  options.mostFrames = kWholeRunFrames;
  options.alarmSeconds = RoadPlayer::kWholeRunAlarmSeconds;
  const VyrTest::ProgramResult result = RunChecked(scratch, options);
  ExpectTheRoadToTheFirstBattle(result);
  // The hero carries the lowest-point torment of every kind and takes a companion on the way.
  const std::vector<std::string> created = Reports(result, "hero created: ");
  ASSERT_EQ(created.size(), 1u) << Tail(result);
  EXPECT_NE(created[0].find("torment points 8,"), std::string::npos) << created[0];
  EXPECT_TRUE(Has(result, "the saved hero's torments: torment_immune_monsters torment_restock torment_kindling "
                          "torment_limit_block torment_multiple_bosses"))
      << Tail(result);
  EXPECT_FALSE(Reports(result, "reward companion: companion ").empty()) << Tail(result);
  for (int floor = 1; floor <= 12; ++floor) {
    const std::vector<std::string> battles = Reports(result, "battle of floor " + std::to_string(floor) + " ended: ");
    ASSERT_EQ(battles.size(), 1u) << "floor " << floor << "\n" << Tail(result);
    EXPECT_NE(battles[0].find("kind 0,"), std::string::npos) << battles[0];
    EXPECT_NE(battles[0].find("run over " + std::string(floor == 12 ? "1" : "0")), std::string::npos) << battles[0];
  }
  // An option was used at a location of every kind.
  std::set<std::string> kinds;
  for (const std::string& line : Reports(result, "location ")) {
    const size_t end = line.find(": option ");
    if (end == std::string::npos) continue;
    const auto kind = kLocationKinds.find(line.substr(std::string("location ").size(), end - 9));
    ASSERT_NE(kind, kLocationKinds.end()) << line;
    kinds.insert(kind->second);
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"rest", "market", "treasure", "event", "forge", "shrine"}));
  // The hero's artifacts acted as they were picked up (the run log's events that follow the
  // artifact's), at a battle's start (its piles and the hero's influences), on the rewards and on the
  // location options' prices.
  for (const char* moment : {"pick-up", "battle start", "rewards", "prices"})
    EXPECT_FALSE(Reports(result, std::string("artifact acted at ") + moment + ": ").empty())
        << moment << "\n"
        << Tail(result);
  EXPECT_TRUE(Has(result, "the run summary is up: won")) << Tail(result);
  EXPECT_TRUE(Has(result, "the run is won")) << Tail(result);
  EXPECT_TRUE(Has(result, "the summary left for the main menu: 1")) << Tail(result);
  const std::vector<std::string> log = Reports(result, "run log ");
  ASSERT_FALSE(log.empty()) << Tail(result);
  EXPECT_NE(log.back().find("RUN_CLOSE (Win)"), std::string::npos) << log.back();
  const ScriptedRun::HeroSlots slots = ScriptedRun::FindHeroSlots(scratch);
  EXPECT_TRUE(slots.dead);
  EXPECT_FALSE(slots.living);
  DskDuskvaneData progress;
  ASSERT_TRUE(ReadProgress(scratch, progress));
  std::string saves;
  for (const std::string& line : result.Matching("duskvane")) saves += line + "\n";
  EXPECT_TRUE(progress.gameModeFlag) << saves;
  // The won torment level is the hero's torment points.
  EXPECT_EQ(progress.unlockData.maxWonTorment, 8) << saves;
}

TEST(RunEndToEndTest, AScriptedPlayerThatOnlyEndsItsTurnsDiesAndSeesTheSummary) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("run_e2e_lose");
  ScriptedRun::Options options;
  options.seed = kSeed;
  options.plan = ScriptedRun::Plan::EndTurnsOnly;
  const VyrTest::ProgramResult result = RunChecked(scratch, options);
  ExpectTheRoadToTheFirstBattle(result);
  const std::vector<std::string> battles = Reports(result, "battle of floor 1 ended: ");
  ASSERT_EQ(battles.size(), 1u) << Tail(result);
  EXPECT_NE(battles[0].find("kind 1,"), std::string::npos) << battles[0];
  EXPECT_NE(battles[0].find("cards played 0,"), std::string::npos) << battles[0];
  EXPECT_NE(battles[0].find("run over 1"), std::string::npos) << battles[0];
  EXPECT_TRUE(Has(result, "hero after the battle of floor 1: hit points 0 of ")) << Tail(result);
  // The death closes the run: its summary, and from there the main menu.
  EXPECT_TRUE(Has(result, "the run summary is up: defeated")) << Tail(result);
  EXPECT_FALSE(Has(result, "the run is won"));
  EXPECT_TRUE(Has(result, "the summary left for the main menu: 1")) << Tail(result);
  const std::vector<std::string> log = Reports(result, "run log ");
  ASSERT_FALSE(log.empty()) << Tail(result);
  EXPECT_NE(log.back().find("RUN_CLOSE (Death)"), std::string::npos) << log.back();
  // The hero's file went to the dead slot; the progress records no victory.
  EXPECT_TRUE(ScriptedRun::FindHeroSlots(scratch).dead);
  DskDuskvaneData progress;
  ASSERT_TRUE(ReadProgress(scratch, progress));
  EXPECT_FALSE(progress.gameModeFlag);
  EXPECT_EQ(progress.unlockData.maxWonTorment, 0);
}

// An endless run of a player who won before: the endless mode is open, the hero is made for it, and
// after the first floor (won, its rewards taken) floor 2 is a draft floor: once its path is chosen
// the party screen asks for its modifier, the player picks one on the selection screen (the sample
// offers only the skip, confirmed in its message box), and ready says play.
TEST(RunEndToEndTest, AnEndlessRunDraftsOnItsDraftFloor) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("run_e2e_endless");
  ScriptedRun::Options options;
  options.seed = kSeed;
  options.endless = true;
  options.wonBefore = true;
  options.lastFloor = 1;
  const VyrTest::ProgramResult result = RunChecked(scratch, options);
  EXPECT_TRUE(Has(result, "the progress of an earlier won run is written")) << Tail(result);
  EXPECT_TRUE(Has(result, "game modes: 2, endless chosen, open 1")) << Tail(result);
  EXPECT_TRUE(Has(result, "creating a hero of class wayfarer, seed 20261218, variant 1")) << Tail(result);
  const std::vector<std::string> battles = Reports(result, "battle of floor 1 ended: ");
  ASSERT_EQ(battles.size(), 1u) << Tail(result);
  EXPECT_NE(battles[0].find("kind 0,"), std::string::npos) << battles[0];
  // Floor 2's path chosen, the party screen asks for the floor's modifier: the sample offers only the
  // skip, which the player confirms.
  EXPECT_TRUE(Has(result, "floor 2: paths ")) << Tail(result);
  const std::vector<std::string> drafts = Reports(result, "endless draft on floor 2: ");
  ASSERT_EQ(drafts.size(), 1u) << Tail(result);
  EXPECT_EQ(drafts[0].find(": 0 offers"), std::string::npos) << drafts[0];
  if (drafts[0].find("Skip chosen") != std::string::npos) {
    EXPECT_TRUE(Has(result, "the skip is confirmed"));
  }
  EXPECT_TRUE(Has(result, "the draft of floor 2 is made, ready says play")) << Tail(result);
  EXPECT_TRUE(Has(result, "past floor 1: the run stops here")) << Tail(result);
}

// An endless run played past the standard run's end: its draft floors each ask for a modifier, which
// the player drafts, the permanent modifiers' notice shows, and floor 12's boss does not end the run:
// the run stops on the party screen of floor 13. The hero goes without companions: a companion's own
// run map may bring a boss to a floor of the hero's that has none.
TEST(RunEndToEndTest, AnEndlessRunDraftsOnItsDraftFloorsAndPassesFloor12) {
#if defined(__SANITIZE_ADDRESS__)
  // Minutes in the plain build, past the time limit under the sanitizer; the first floors' tests run there.
  GTEST_SKIP() << "a whole run is not played under the address sanitizer";
#endif
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("run_e2e_endless_whole");
  ScriptedRun::Options options;
  options.seed = kSeed;
  options.endless = true;
  options.wonBefore = true;
  options.fastMonsterTurns = true;
  options.mostCompanions = 0;
  options.lastFloor = 12;
  options.mostFrames = kWholeRunFrames;
  options.alarmSeconds = RoadPlayer::kWholeRunAlarmSeconds;
  const VyrTest::ProgramResult result = RunChecked(scratch, options);
  EXPECT_TRUE(Has(result, "game modes: 2, endless chosen, open 1")) << Tail(result);
  for (int floor = 1; floor <= 12; ++floor) {
    const std::vector<std::string> battles = Reports(result, "battle of floor " + std::to_string(floor) + " ended: ");
    ASSERT_EQ(battles.size(), 1u) << "floor " << floor << "\n" << Tail(result);
    EXPECT_NE(battles[0].find("kind 0,"), std::string::npos) << battles[0];
    EXPECT_NE(battles[0].find("run over 0"), std::string::npos) << battles[0];
  }
  // Every draft floor's draft is made; floor 2 is the first of them.
  const std::vector<std::string> drafts = Reports(result, "endless draft on floor ");
  ASSERT_FALSE(drafts.empty()) << Tail(result);
  EXPECT_EQ(drafts[0].rfind("endless draft on floor 2: ", 0), 0u) << drafts[0];
  for (const std::string& draft : drafts) {
    const std::string floor = draft.substr(std::string("endless draft on floor ").size(),
                                           draft.find(':') - std::string("endless draft on floor ").size());
    EXPECT_TRUE(Has(result, "the draft of floor " + floor + " is made, ready says play")) << draft;
  }
  EXPECT_TRUE(Has(result, "the permanent modifier notice shows ")) << Tail(result);
  EXPECT_FALSE(Has(result, "the run summary is up"));
  EXPECT_TRUE(Has(result, "floor 13: paths ")) << Tail(result);
  EXPECT_TRUE(Has(result, "past floor 12: the run stops here")) << Tail(result);
}

// A player who unlocked the torments creates the hero with the lowest-point torment of every kind,
// chosen on the torment screen that the creation screen's button opens; the saved hero carries them.
TEST(RunEndToEndTest, AScriptedPlayerCreatesItsHeroWithTormentsOfEveryKind) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("run_e2e_torments");
  ScriptedRun::Options options;
  options.seed = kSeed;
  options.torments = true;
  options.stopAtFirstBattle = true;
  const VyrTest::ProgramResult result = RunChecked(scratch, options);
  EXPECT_TRUE(Has(result, "the progress unlocks 13 torments, won torment level 7")) << Tail(result);
  EXPECT_TRUE(Has(result, "torment kinds: 5, rows 13, cap 8")) << Tail(result);
  const std::string chosen = "torment_immune_monsters torment_restock torment_kindling torment_limit_block "
                             "torment_multiple_bosses";
  EXPECT_TRUE(Has(result, "torments chosen: " + chosen + ", points 8, button \"Torments (8)\"")) << Tail(result);
  EXPECT_TRUE(Has(result, "the saved hero's torments: " + chosen)) << Tail(result);
  const std::vector<std::string> created = Reports(result, "hero created: ");
  ASSERT_EQ(created.size(), 1u) << Tail(result);
  EXPECT_NE(created[0].find("class wayfarer, floor 1,"), std::string::npos) << created[0];
  EXPECT_NE(created[0].find("torment points 8,"), std::string::npos) << created[0];
  EXPECT_TRUE(Has(result, "the party screen is up")) << Tail(result);
  EXPECT_TRUE(Has(result, "the first battle is up")) << Tail(result);
  DskDuskvaneData progress;
  ASSERT_TRUE(ReadProgress(scratch, progress));
  EXPECT_EQ(progress.unlockData.unlockedTorments.size(), 13u);
  EXPECT_EQ(progress.unlockData.maxWonTorment, 7);
}

// The first place where two lists part, for a failure message; empty when they are the same.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string none = "(none: " + std::to_string(i < a.size() ? b.size() : a.size()) + " lines)";
    const std::string& lineA = i < a.size() ? a[i] : none;
    const std::string& lineB = i < b.size() ? b[i] : none;
    if (lineA != lineB) return "line " + std::to_string(i) + ":\n" + lineA + "\n" + lineB;
  }
  return std::string();
}

// One seed played twice over whole floors: the first floor's battle, rewards and locations, the
// second floor's battle and what follows it. Effects run on frame time and the arena is made on a
// thread that finishes on whatever frame the machine allows; neither may move what the game decides,
// so every step of the player, the run log, the game's log and every file of the user folder are
// the same.
TEST(RunEndToEndTest, OneSeedPlayedTwiceOverWholeFloorsGivesTheSameStepsRunLogGameLogAndUserFiles) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  ScriptedRun::Options options;
  options.seed = kSeed + 1;
  options.lastFloor = 2;
  const fs::path first = VyrTest::MakeScratchFolder("run_e2e_seed_a");
  const fs::path second = VyrTest::MakeScratchFolder("run_e2e_seed_b");
  const VyrTest::ProgramResult a = RunChecked(first, options), b = RunChecked(second, options);
  ASSERT_EQ(Reports(a, "battle of floor 1 ended: ").size(), 1u) << Tail(a);
  ASSERT_EQ(Reports(a, "battle of floor 2 ended: ").size(), 1u) << Tail(a);
  const std::vector<std::string> mapA = Reports(a, "map floor ");
  ASSERT_EQ(mapA.size(), 12u) << Tail(a);
  ASSERT_FALSE(Reports(a, "run log ").empty()) << Tail(a);
  // Every step of the player but the count of frames, which starts while the game loads.
  const auto steps = [](const VyrTest::ProgramResult& result) {
    std::vector<std::string> out;
    for (std::string& step : Reports(result, ""))
      if (!step.starts_with("the run ends ")) out.push_back(std::move(step));
    return out;
  };
  EXPECT_EQ(FirstDifference(steps(a), steps(b)), "");
  EXPECT_EQ(Reports(a, "run log "), Reports(b, "run log "));
  EXPECT_EQ(FirstDifference(ScriptedRun::GameLines(a, first), ScriptedRun::GameLines(b, second)), "");
  EXPECT_GT(ScriptedRun::GameLines(a, first).size(), 100u);

  const std::map<std::string, std::string> filesA = UserFiles(first), filesB = UserFiles(second);
  size_t heroes = 0;
  for (const auto& [name, bytes] : filesA) {
    heroes += name.find("slot_") != std::string::npos;
    const auto other = filesB.find(name);
    if (other == filesB.end()) {
      ADD_FAILURE() << name << " is only in the first run's user folder";
      continue;
    }
    if (bytes == other->second) continue;
    size_t at = 0;
    while (at < std::min(bytes.size(), other->second.size()) && bytes[at] == other->second[at]) ++at;
    ADD_FAILURE() << name << " differs between the two runs from byte " << at << " of " << bytes.size() << " and "
                  << other->second.size();
  }
  for (const auto& [name, bytes] : filesB)
    if (!filesA.count(name)) ADD_FAILURE() << name << " is only in the second run's user folder";
  EXPECT_GE(heroes, 1u);

  // A third seed makes another map.
  options.seed = kSeed + 2;
  options.lastFloor = 0;
  options.stopAtFirstBattle = true;
  const VyrTest::ProgramResult c = RunChecked(VyrTest::MakeScratchFolder("run_e2e_seed_c"), options);
  EXPECT_NE(mapA, Reports(c, "map floor "));
}

}  // namespace
