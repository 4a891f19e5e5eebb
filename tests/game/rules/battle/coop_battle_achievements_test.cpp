// One peer's achievement collector in a co-op battle of three stand-in users on the sample content:
// its party is its hero and the two teammates of the battle, all ready at the first player turn, and
// who stood at the battle's end is what its arena's figures show.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/screens/almanac/achievement_collector.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/dungeon.h"
#include "game/screens/core/duskvane_game.h"
#include "platform/steam/steam_api.h"
#include "tests/game/rules/battle/coop_battle.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"

namespace CoopBattle {
namespace {

namespace E = DskAchievementEvents;

// Hears only what is posted while its peer's client is current, as that peer's own game would, and
// keeps the party it read at the first player turn and at the battle's end.
class PeerCollector : public DskAchievementCollector {
 public:
  explicit PeerCollector(Steam::Client* client) : DskAchievementCollector("peer achievements"), client_(client) {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (&Steam::CurrentClient() != client_) return 1;
    const int result = DskAchievementCollector::ProcessEvent(event);
    const E::AchievementEvent* achievement = E::AsAchievementEvent(event);
    if (!achievement) return result;
    if (achievement->GetKind() == E::KIND_PLAYER_TURN_STARTED && firstTurn.empty()) {
      firstTurn = PartyMembers();
      firstCounted = GetMembersCounted();
    }
    if (achievement->GetKind() == E::KIND_BATTLE_FINISHED) {
      atEnd = PartyMembers();
      ++finished;
    }
    return result;
  }
  std::vector<PartyMember> firstTurn, atEnd;
  int32_t firstCounted = -1;
  int finished = 0;

 private:
  Steam::Client* client_;
};

class CoopBattleAchievementsTest : public SampleBattle::SampleBattleTest {
 protected:
  void SetUp() override {
    SampleBattle::SampleBattleTest::SetUp();
    if (HasFatalFailure()) return;
    clients_.Start();
  }
  void TearDown() override {
    if (DuskvaneGame* game = DuskvaneGame::Instance()) game->SetAchievements(nullptr);
    collector_.Reset();
    party_.reset();
    clients_.Stop();
    SampleBattle::SampleBattleTest::TearDown();
  }

  Clients clients_;
  std::unique_ptr<Party> party_;
  Vyr::StrongRef<PeerCollector> collector_;
};

TEST_F(CoopBattleAchievementsTest, ThePartyIsReadFromTheBattleAtItsTurnsAndItsEnd) {
  ASSERT_NE(DuskvaneGame::Instance(), nullptr);
  party_ = std::make_unique<Party>(clients_, 3, 1);
  Party& party = *party_;
  collector_ = new PeerCollector(party[0].client);
  DuskvaneGame::Instance()->SetAchievements(collector_.Get());
  party.SetPlayers(SampleBattle::Player::PlayEveryCard);
  party.Start(92);
  ASSERT_TRUE(party.RunUntil([&] { return party.AllEnded(); }, 30000));
  ASSERT_EQ(collector_->finished, 1);
  EXPECT_EQ(collector_->GetHero(), party[0].hero.Get());

  // The first player turn: the hero first, then both teammates, each standing with its turn open.
  ASSERT_EQ(collector_->firstTurn.size(), 3u);
  EXPECT_EQ(collector_->firstTurn[0].hero, party[0].hero.Get());
  for (const DskAchievementCollector::PartyMember& member : collector_->firstTurn) {
    EXPECT_GE(member.firstTurnValue, 1);
    EXPECT_EQ(member.secondTurnValue, DskAchievementCollector::TURN_OPEN);
  }
  EXPECT_EQ(collector_->firstCounted, 3);
  for (size_t i = 1; i < 3; ++i) EXPECT_NE(collector_->firstTurn[i].hero, party[0].hero.Get());

  // The end of the won battle: each member stands as its figure on this peer's arena does.
  auto* end = Vyr::Cast<DskEndBattleState>(party[0].battle->GetState());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->kind, END_VICTORY);
  ASSERT_EQ(collector_->atEnd.size(), 3u);
  EXPECT_TRUE(std::any_of(collector_->atEnd.begin(), collector_->atEnd.end(),
                          [](const DskAchievementCollector::PartyMember& m) { return m.endOfBattle; }));
  DskDungeon* arena = party[0].Arena();
  ASSERT_NE(arena, nullptr);
  for (const DskAchievementCollector::PartyMember& member : collector_->atEnd) {
    DskCharacterObj* figure = nullptr;
    for (DskCharacterObj* f : arena->GetCharacters())
      if (f->GetCharacterInstance() == member.hero) figure = f;
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(member.endOfBattle, !figure->IsDead()) << member.hero->GetName();
  }
}

}  // namespace
}  // namespace CoopBattle
