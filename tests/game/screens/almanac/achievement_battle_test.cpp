// What a real battle of the sample content posts to the achievement collector, and what the
// collector keeps of it: a won battle with its screen, a battle lost by only ending turns. The won
// battle also tells the analytics its party.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "game/screens/almanac/achievement_collector.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "tests/game/screens/almanac/achievement_recorder.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"

namespace {

namespace E = DskAchievementEvents;
constexpr int32_t kMaxFrames = 40000;
constexpr uint32_t kSeed = 20261215;

// Keeps the party sizes of the battle-party analytics events.
class PartyRecorder : public Vyr::Object {
 public:
  PartyRecorder() : Vyr::Object("parties") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (DuskvaneAnalyticsEvent* analytics = AsAnalyticsEvent(event))
      if (analytics->GetKind() == DuskvaneAnalyticsEvent::BATTLE_PARTY)
        sizes.push_back(static_cast<DuskvaneAnalyticsBattlePartyEvent*>(analytics)->partySize);
    return 1;
  }
  std::vector<int32_t> sizes;
};

class AchievementBattleTest : public SampleBattle::SampleBattleTest {
 protected:
  void SetUp() override {
    SampleBattleTest::SetUp();
    if (HasFatalFailure()) return;
    recorder = AchievementTest::AchievementRecorder::Install(DuskvaneGame::Instance());
    parties = new PartyRecorder;
    DuskvaneGame::Instance()->InsertObject(parties.Get(), DuskvaneGame::ANALYTICS, 1);
    recorder->onEvent = [this](E::AchievementEvent& event) {
      // What the rules saw just before each kind first arrived, and the kinds in arrival order.
      if (!first.count(event.GetKind())) first[event.GetKind()] = recorder->GetTurn();
    };
  }
  void TearDown() override {
    recorder.Reset();
    parties.Reset();
    SampleBattleTest::TearDown();
  }
  std::set<int32_t> Kinds() const { return std::set<int32_t>(recorder->kinds.begin(), recorder->kinds.end()); }

  Vyr::StrongRef<AchievementTest::AchievementRecorder> recorder;
  Vyr::StrongRef<PartyRecorder> parties;
  std::map<int32_t, int32_t> first;
};

TEST_F(AchievementBattleTest, AWonBattlePostsItsKindsAndTheCollectorFollowsIt) {
  auto hero = SampleBattle::MakeHero(1);
  const std::string heroClass = hero->GetCharacterClass()->GetName();
  SampleBattle::Battle battle(hero.Get(), kSeed, true);
  const SampleBattle::Result won = battle.Run(SampleBattle::Player::PlayEveryCard, kMaxFrames);
  ASSERT_EQ(won.endKind, END_VICTORY) << "after " << won.frames << " frames";

  const std::set<int32_t> kinds = Kinds();
  const struct {
    int32_t kind;
    bool posted;  // in a won single-player battle with its screen
  } table[] = {
      {E::KIND_ENTERED_LOBBY, false},         {E::KIND_BATTLE_STARTED, true},
      {E::KIND_BATTLE_FINISHED, true},        {E::KIND_RUN_COMPLETE, false},
      {E::KIND_TURN_STARTED, true},           {E::KIND_PLAYER_TURN_STARTED, true},
      {E::KIND_PLAYER_TURN_ENDED, true},      {E::KIND_ENTERED_ADVENTURE, false},
      {E::KIND_LEFT_ADVENTURE, false},        {E::KIND_MONSTER_KILLED, true},
      {E::KIND_MONSTER_DAMAGED, true},        {E::KIND_CARD_EVENT, true},
      {E::KIND_SOMEONE_PLAYED_CARD, true},    {E::KIND_CHARACTER_PARAM_CHANGED, true},
      {E::KIND_LOST_GAMBLE, false},           {E::KIND_UPGRADED_CARD, false},
  };
  for (const auto& row : table) EXPECT_EQ(kinds.count(row.kind) != 0, row.posted) << row.kind;
  for (int32_t kind : kinds) EXPECT_LT(kind, E::KIND_COUNT);
  // The battle starts before its first turn and finishes after its last.
  const auto& order = recorder->kinds;
  const auto at = [&](int32_t kind) { return std::find(order.begin(), order.end(), kind) - order.begin(); };
  const auto last = [&](int32_t kind) { return order.rend() - std::find(order.rbegin(), order.rend(), kind) - 1; };
  EXPECT_LT(at(E::KIND_BATTLE_STARTED), at(E::KIND_TURN_STARTED));
  EXPECT_LT(last(E::KIND_TURN_STARTED), at(E::KIND_BATTLE_FINISHED));
  EXPECT_EQ(recorder->GetReceived()[E::KIND_BATTLE_STARTED], 1u);
  EXPECT_EQ(recorder->GetReceived()[E::KIND_BATTLE_FINISHED], 1u);
  EXPECT_EQ(first.at(E::KIND_SOMEONE_PLAYED_CARD), 1) << "cards are played in the first turn";

  // The collector followed the battle: the hero, the rounds, the kill counts and the classes.
  EXPECT_EQ(recorder->GetHero(), hero.Get());
  EXPECT_FALSE(recorder->IsInBattle());
  // The heroes' turns are numbered by the rounds, one after the other.
  EXPECT_EQ(static_cast<uint32_t>(recorder->GetTurn()), recorder->GetReceived()[E::KIND_TURN_STARTED]);
  EXPECT_LE(static_cast<uint32_t>(recorder->GetTurn()), won.rounds);
  const DskDuskvaneData& data = DuskvaneGame::Instance()->GetDuskvaneData();
  EXPECT_EQ(data.achievements.classNames, std::vector<std::string>{heroClass});
  uint32_t kills = 0;
  for (const auto& [name, count] : data.achievements.killCounts) kills += count;
  EXPECT_EQ(kills, recorder->GetReceived()[E::KIND_MONSTER_KILLED]);
  EXPECT_GT(kills, 0u);
  EXPECT_EQ(parties->sizes, std::vector<int32_t>{1}) << "the hero alone";
}

TEST_F(AchievementBattleTest, ALostBattleMarksTheHerosDeath) {
  auto hero = SampleBattle::MakeHero(1);
  SampleBattle::Battle battle(hero.Get(), kSeed);
  const SampleBattle::Result lost = battle.Run(SampleBattle::Player::EndEveryTurn, kMaxFrames);
  ASSERT_EQ(lost.endKind, END_DEFEAT);
  const std::set<int32_t> kinds = Kinds();
  for (int32_t kind : {E::KIND_PLAYER_DAMAGED, E::KIND_PLAYER_DIED, E::KIND_BATTLE_FINISHED})
    EXPECT_TRUE(kinds.count(kind)) << kind;
  EXPECT_TRUE(recorder->HasDied());
  EXPECT_GT(recorder->GetDamageTaken(), 0);
  EXPECT_EQ(recorder->GetReceived()[E::KIND_SOMEONE_PLAYED_CARD], 0u);
}

}  // namespace
