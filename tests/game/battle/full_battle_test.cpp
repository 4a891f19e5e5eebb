// A seeded single-player battle of the sample hero on floor 1, from the battle start to its end,
// through the real states: a player who plays every card the battle lets it play wins, one who only
// ends turns loses, every state follows one the battle may leave for it, and the same seed gives the
// same battle and the same log.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/battle/battle_state.h"
#include "tests/game/battle/sample_battle_fixture.h"

namespace {

constexpr int32_t kMaxFrames = 40000;
constexpr uint32_t kSeed = 20261215;

class FullBattleTest : public SampleBattle::SampleBattleTest {
 protected:
  SampleBattle::Result Play(SampleBattle::Player player, uint32_t seed = kSeed) {
    auto hero = SampleBattle::MakeHero(1);
    SampleBattle::Battle battle(hero.Get(), seed);
    return battle.Run(player, kMaxFrames);
  }

  bool Logged(const SampleBattle::Result& result, const std::string& prefix) {
    return std::any_of(result.runLog.begin(), result.runLog.end(),
                       [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  }
};

// The states a single-player battle may enter after each: the start, the appearance, the battle-start
// states of the artifacts and the torments, then rounds of monster prepare, player prepare, influence phase 0, the
// heroes' turn, phase 1, the monsters' turn and phase 2, each round joined by a transition, until a
// transition ends the battle.
const std::map<std::string, std::set<std::string>>& Successors() {
  static const std::map<std::string, std::set<std::string>> next = {
      {"nullptr", {"DskInitializeBattleStateSingle"}},
      {"DskInitializeBattleStateSingle", {"DskAppearBattleStateSingle"}},
      {"DskAppearBattleStateSingle", {"DskArtifactConvertBattleStateSingle"}},
      {"DskArtifactConvertBattleStateSingle", {"DskTormentInfluencesBattleState"}},
      {"DskTormentInfluencesBattleState", {"DskTransitionRoundBattleState"}},
      {"DskTransitionRoundBattleState",
       {"DskMonsterPrepareBattleStateSingle", "DskMonsterTurnBattleStateSingle", "DskEndBattleState"}},
      {"DskMonsterPrepareBattleStateSingle", {"DskPlayerPrepareBattleState", "DskTransitionRoundBattleState"}},
      {"DskPlayerPrepareBattleState", {"DskInfluenceBattleStateSingle"}},
      {"DskInfluenceBattleStateSingle",
       {"DskPlayerTurnBattleStateSingle", "DskTransitionRoundBattleState"}},
      {"DskPlayerTurnBattleStateSingle", {"DskInfluenceBattleStateSingle", "DskTransitionRoundBattleState"}},
      {"DskMonsterTurnBattleStateSingle", {"DskInfluenceBattleStateSingle", "DskTransitionRoundBattleState"}},
  };
  return next;
}

// Every state entered after one that may lead to it, from the start to the end state.
void ExpectLegalStates(const SampleBattle::Result& result) {
  ASSERT_FALSE(result.states.empty());
  EXPECT_EQ(result.states.front(), "DskInitializeBattleStateSingle");
  EXPECT_EQ(result.states.back(), "DskEndBattleState");
  std::string previous = "nullptr";
  for (const std::string& state : result.states) {
    const auto allowed = Successors().find(previous);
    ASSERT_NE(allowed, Successors().end()) << previous << " is left for " << state;
    EXPECT_TRUE(allowed->second.count(state)) << previous << " -> " << state;
    previous = state;
  }
  for (const char* state : {"DskMonsterPrepareBattleStateSingle", "DskPlayerPrepareBattleState",
                            "DskPlayerTurnBattleStateSingle", "DskMonsterTurnBattleStateSingle"})
    EXPECT_NE(std::find(result.states.begin(), result.states.end(), state), result.states.end()) << state;
}

TEST_F(FullBattleTest, APlayerWhoPlaysEveryCardWinsAndTheRunGoesOn) {
  const SampleBattle::Result won = Play(SampleBattle::Player::PlayEveryCard);
  ASSERT_EQ(won.endState, "DskEndBattleState") << "after " << won.frames << " frames";
  EXPECT_EQ(won.endKind, END_VICTORY);
  EXPECT_GT(won.heroHP, 0);
  EXPECT_TRUE(Logged(won, "SCORE (BattleWon, 20)"));
  EXPECT_FALSE(Logged(won, "RUN_CLOSE"));
  ExpectLegalStates(won);
}

TEST_F(FullBattleTest, APlayerWhoOnlyEndsTurnsLosesAndTheRunCloses) {
  const SampleBattle::Result lost = Play(SampleBattle::Player::EndEveryTurn);
  ASSERT_EQ(lost.endState, "DskEndBattleState") << "after " << lost.frames << " frames";
  EXPECT_EQ(lost.endKind, END_DEFEAT);
  EXPECT_LE(lost.heroHP, 0);
  EXPECT_GT(lost.rounds, 1u);
  EXPECT_TRUE(Logged(lost, "RUN_CLOSE"));
  EXPECT_FALSE(Logged(lost, "SCORE (BattleWon"));
  ExpectLegalStates(lost);
}

TEST_F(FullBattleTest, TheSameSeedGivesTheSameBattleAndTheSameLog) {
  // The first battle also loads the tileset, which stays loaded for the battles after it.
  Play(SampleBattle::Player::EndEveryTurn);
  for (SampleBattle::Player player : {SampleBattle::Player::PlayEveryCard, SampleBattle::Player::EndEveryTurn}) {
    SCOPED_TRACE(player == SampleBattle::Player::PlayEveryCard ? "winning" : "losing");
    const SampleBattle::Result first = Play(player);
    const SampleBattle::Result second = Play(player);
    EXPECT_EQ(first.endKind, second.endKind);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.rounds, second.rounds);
    EXPECT_EQ(first.heroHP, second.heroHP);
    EXPECT_EQ(first.runLog, second.runLog);
    EXPECT_EQ(first.states, second.states);
    EXPECT_EQ(SampleBattle::FirstDifference(first.log, second.log), "");
  }
}

}  // namespace
