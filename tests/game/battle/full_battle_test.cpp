// A seeded single-player battle of the sample hero on floor 1, from the battle start to its end,
// through the real states: a player who plays every card wins, one who only ends turns loses, and
// the same seed gives the same battle.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/battle/battle_state.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/game/battle/sample_battle.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kMaxFrames = 40000;
constexpr uint32_t kSeed = 20261215;

class FullBattleTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    RenderFixture::SetUp();
    const fs::path folder = VyrTest::MakeScratchFolder("full_battle");
    fs::create_directories(folder / "lang_en");
    std::string error;
    ASSERT_TRUE(content_.Load(folder.string(), error)) << error;
  }
  void TearDown() override {
    RenderFixture::TearDown();
    fs::current_path(previous_);
  }

  SampleBattle::Result Play(SampleBattle::Player player, uint32_t seed = kSeed) {
    auto hero = SampleBattle::MakeHero(1);
    SampleBattle::Battle battle(hero.Get(), seed);
    return battle.Run(player, kMaxFrames);
  }

  bool Logged(const SampleBattle::Result& result, const std::string& prefix) {
    return std::any_of(result.runLog.begin(), result.runLog.end(),
                       [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  }

 private:
  fs::path previous_;
  SampleBattle::Content content_;
};

TEST_F(FullBattleTest, APlayerWhoPlaysEveryCardWinsAndTheRunGoesOn) {
  const SampleBattle::Result won = Play(SampleBattle::Player::PlayEveryCard);
  ASSERT_EQ(won.endState, "DskEndBattleState") << "after " << won.frames << " frames";
  EXPECT_EQ(won.endKind, END_VICTORY);
  EXPECT_GT(won.heroHP, 0);
  EXPECT_TRUE(Logged(won, "SCORE (BattleWon, 20)"));
  EXPECT_FALSE(Logged(won, "RUN_CLOSE"));
}

TEST_F(FullBattleTest, APlayerWhoOnlyEndsTurnsLosesAndTheRunCloses) {
  const SampleBattle::Result lost = Play(SampleBattle::Player::EndEveryTurn);
  ASSERT_EQ(lost.endState, "DskEndBattleState") << "after " << lost.frames << " frames";
  EXPECT_EQ(lost.endKind, END_DEFEAT);
  EXPECT_LE(lost.heroHP, 0);
  EXPECT_GT(lost.rounds, 1u);
  EXPECT_TRUE(Logged(lost, "RUN_CLOSE"));
  EXPECT_FALSE(Logged(lost, "SCORE (BattleWon"));
}

TEST_F(FullBattleTest, TheSameSeedGivesTheSameBattle) {
  const SampleBattle::Result first = Play(SampleBattle::Player::PlayEveryCard);
  const SampleBattle::Result second = Play(SampleBattle::Player::PlayEveryCard);
  EXPECT_EQ(first.endKind, second.endKind);
  EXPECT_EQ(first.frames, second.frames);
  EXPECT_EQ(first.rounds, second.rounds);
  EXPECT_EQ(first.heroHP, second.heroHP);
  EXPECT_EQ(first.runLog, second.runLog);
}

}  // namespace
