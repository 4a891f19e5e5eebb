// The battle soak: seeded single-player battles of the sample content, one after the other for as
// long as it is given, each played by a random legal player with a random party, deck and starting
// influences drawn from the seed. After every frame the heroes' hit points, block and mana are in
// range and every card of a hero lies in exactly one pile; every battle ends within a bound of
// rounds, logs no error, and every fifth one replays from its seed to the same log. Run by
// scripts/soak with the seconds to play (VYR_SOAK_SECONDS) and the first seed (VYR_SOAK_FIRST_SEED);
// it is not part of the test suite.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/battle/battle_state.h"
#include "tests/game/battle/sample_battle_fixture.h"
#include "tests/game/battle/seeded_battle.h"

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

}  // namespace
