#pragma once
// A seeded single-player battle of the sample content: the seed draws the floor, a companion, extra
// deck cards and starting influences on the hero, and the random player plays it. After every frame
// the heroes' hit points, block and mana are in range and every card of a hero lies in exactly one
// pile; the battle ends within a bound of rounds and logs no error. The soak plays seed after seed;
// the tests keep the seeds that once broke.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/rules/battle/sample_battle.h"

namespace SampleBattle {

// What a seed sets up: the floor, a companion, extra deck cards and influences on the hero.
struct BattleSetup {
  int32_t floor = 1;
  bool companion = false;
  std::vector<std::string> extraCards;
  std::vector<std::pair<std::string, int32_t>> influences;
};

// Draws the set-up of the seed from the loaded sample content.
BattleSetup MakeSetup(uint32_t seed);
std::string Describe(const BattleSetup& setup);

struct Outcome {
  std::string problem;  // the first broken invariant, empty when none broke
  Result result;
};

// Plays the battle of the seed with that set-up to its end.
Outcome PlaySeededBattle(uint32_t seed, const BattleSetup& setup);

}  // namespace SampleBattle
