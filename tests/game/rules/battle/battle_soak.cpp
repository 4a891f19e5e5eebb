// The battle soak: seeded single-player battles of the sample content, one after the other for as
// long as it is given, each played by a random legal player with a random party, deck and starting
// influences drawn from the seed. After every frame the heroes' hit points, block and mana are in
// range and every card of a hero lies in exactly one pile; every battle ends within a bound of
// rounds, logs no error, and every fifth one replays from its seed to the same log. Run by
// scripts/soak with the seconds to play (VYR_SOAK_SECONDS) and the first seed (VYR_SOAK_FIRST_SEED);
// it is not part of the test suite.
//
// With VYR_SOAK_FIGURES set to a number of battles, scripts/soak --figures instead plays that many
// battles on each floor for a new hero with its starting deck against the monsters a run's map puts
// there, once for the random player and once for the player who plays every card, and prints the
// win rate and the mean damage taken by floor: the balance of the sample content at a glance.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/content/character_class.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/run/run_map_generator.h"
#include "tools/content_builder/dsk_content.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"
#include "tests/game/rules/battle/seeded_battle.h"

namespace {

using SampleBattle::BattleSetup;
using SampleBattle::MakeSetup;
using SampleBattle::Outcome;
using SampleBattle::PlaySeededBattle;

constexpr uint32_t kReplayEvery = 5;

uint32_t EnvNumber(const char* name, uint32_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
}

class BattleSoak : public SampleBattle::SampleBattleTest {};

TEST_F(BattleSoak, SeededBattlesKeepTheirInvariants) {
  const auto seconds = std::chrono::seconds(EnvNumber("VYR_SOAK_SECONDS", 5));
  const uint32_t firstSeed = EnvNumber("VYR_SOAK_FIRST_SEED", 1);
  const auto start = std::chrono::steady_clock::now();
  uint32_t battles = 0, replays = 0, victories = 0, lastSeed = firstSeed;
  // Tree resources stay loaded between battles and log only their first load: one battle first, so
  // that a battle and its replay read the same.
  PlaySeededBattle(firstSeed, MakeSetup(firstSeed));
  for (uint32_t seed = firstSeed; std::chrono::steady_clock::now() - start < seconds; ++seed) {
    lastSeed = seed;
    const BattleSetup setup = MakeSetup(seed);
    Outcome outcome = PlaySeededBattle(seed, setup);
    ++battles;
    if (outcome.result.endKind == END_VICTORY) ++victories;
    if (outcome.problem.empty() && (seed - firstSeed) % kReplayEvery == 0) {
      ++replays;
      const Outcome again = PlaySeededBattle(seed, setup);
      const std::string parted = SampleBattle::FirstDifference(outcome.result.log, again.result.log);
      if (!parted.empty()) outcome.problem = "the replay logged otherwise at " + parted;
      else if (again.result.runLog != outcome.result.runLog) outcome.problem = "the replay's run log differs";
    }
    if (!outcome.problem.empty()) {
      ADD_FAILURE() << "seed " << seed << " (" << SampleBattle::Describe(setup) << "), round " << outcome.result.rounds << ": "
                    << outcome.problem;
      break;
    }
  }
  std::printf("soak: %u battles (%u won, %u replayed) from seed %u to %u in %.0f s\n", battles, victories, replays,
              firstSeed, lastSeed,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

// A run's own map for the hero, on the sample tileset: of each floor's paths the one the seed picks
// (the boss's alone on a boss floor).
void TakeRunMonsters(DskCharacterInstanceSingle* hero, uint32_t seed) {
  DskRunMapGenerator generator(hero, seed, true);
  generator.GenerateTo(12);
  std::vector<DskRunMapFloor> floors = generator.TakeResult();
  for (DskRunMapFloor& floor : floors) {
    floor.tileset = Vyr::Content::kSampleTileset;
    floor.selectedPath = floor.paths.empty() ? 0 : uint8_t(seed % floor.paths.size());
    floor.hasSelection = true;
  }
  hero->GetRunMap().TakeFloors(floors);
}

struct FloorTally {
  uint32_t battles = 0, victories = 0;
  int64_t damage = 0;
  // The battles against each leading monster, and how many of them were won.
  std::map<std::string, std::pair<uint32_t, uint32_t>> foes;
  // The first battles lost: seed, rounds played and the hero's HP at the end.
  std::string lost;
};

TEST_F(BattleSoak, FloorFigures) {
  const uint32_t perFloor = EnvNumber("VYR_SOAK_FIGURES", 0);
  if (perFloor == 0) GTEST_SKIP() << "VYR_SOAK_FIGURES names no number of battles";
  const uint32_t firstSeed = EnvNumber("VYR_SOAK_FIRST_SEED", 1);
  const std::pair<SampleBattle::Player, const char*> players[] = {{SampleBattle::Player::Random, "random player"},
                                                                   {SampleBattle::Player::PlayEveryCard, "every card"}};
  for (const auto& [player, label] : players) {
    std::printf("figures (%s, %u battles a floor, from seed %u):\n", label, perFloor, firstSeed);
    std::printf("floor  won  damage taken (mean, worst)  leading monster: battles won/played\n");
    for (int32_t floor = 1; floor <= 12; ++floor) {
      FloorTally tally;
      int32_t worst = 0;
      for (uint32_t k = 0; k < perFloor; ++k) {
        const uint32_t seed = firstSeed + k;
        DuskvaneGame::Instance()->GetDuskvaneData().Reset();
        Vyr::SharedRandomEngine().seed(seed);
        auto hero = SampleBattle::MakeHero(floor);
        TakeRunMonsters(hero.Get(), seed);
        const DskRunMapPath* path = hero->GetRunMap().GetSelectedPath(floor);
        auto& foe = tally.foes[path && path->monsterClass ? path->monsterClass->GetName() : std::string("none")];
        ++foe.first;
        const int32_t before = hero->GetCharParam(CP_CURRENT_HP);
        SampleBattle::Battle battle(hero.Get(), seed);
        const SampleBattle::Result result = battle.Run(player, 60000);
        ASSERT_EQ(result.endState, "DskEndBattleState") << "floor " << floor << ", seed " << seed;
        ++tally.battles;
        if (result.endKind == END_VICTORY) ++tally.victories, ++foe.second;
        else if (std::count(tally.lost.begin(), tally.lost.end(), ';') < 3)
          tally.lost += " seed " + std::to_string(seed) + " round " + std::to_string(result.rounds) + " HP " +
                        std::to_string(result.heroHP) + ";";
        const int32_t taken = before - std::max(result.heroHP, 0);
        tally.damage += taken;
        worst = std::max(worst, taken);
      }
      std::string foes;
      for (const auto& [name, count] : tally.foes)
        foes += " " + name + " " + std::to_string(count.second) + "/" + std::to_string(count.first);
      std::printf("%5d %4.0f%%  %6.1f %6d%s\n", floor, 100.0 * tally.victories / tally.battles,
                  double(tally.damage) / tally.battles, worst, foes.c_str());
      if (!tally.lost.empty()) std::printf("       lost:%s\n", tally.lost.c_str());
      std::fflush(stdout);
    }
  }
}

}  // namespace
