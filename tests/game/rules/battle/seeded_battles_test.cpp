// Seeded battles of the sample content that once broke an invariant of the battle, played again by the
// soak's random player to their end.
#include <gtest/gtest.h>

#include "game/rules/battle/end_battle_state.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"
#include "tests/game/rules/battle/seeded_battle.h"

namespace {

class SeededBattles : public SampleBattle::SampleBattleTest {};

// Both lose with a powder keg planted: the battle's close cleared the bomb, which went off over the
// monsters after the heroes' piles were gone.
TEST_F(SeededBattles, EndWithoutBrokenInvariants) {
  for (const uint32_t seed : {33u, 310u}) {
    const SampleBattle::BattleSetup setup = SampleBattle::MakeSetup(seed);
    const SampleBattle::Outcome outcome = SampleBattle::PlaySeededBattle(seed, setup);
    EXPECT_EQ(outcome.problem, "") << "seed " << seed << " (" << SampleBattle::Describe(setup) << "), round "
                                   << outcome.result.rounds;
    EXPECT_EQ(outcome.result.endState, "DskEndBattleState") << "seed " << seed;
  }
}

}  // namespace
