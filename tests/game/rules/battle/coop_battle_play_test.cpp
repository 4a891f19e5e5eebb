// Seeded co-op battles of two and three stand-in users in one process, on the sample content over
// ENet on 127.0.0.1, played from the start to their end by scripted players: every peer ends the same
// battle the same way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/run/run_events.h"
#include "tests/game/rules/battle/coop_battle.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"

namespace CoopBattle {
namespace {

// What one peer ended with: per player, the hero's HP on this peer; per monster, id and HP; and the
// local hero's run log.
struct Outcome {
  int32_t endKind = -1;
  uint32_t rounds = 0;
  std::vector<std::pair<std::string, int32_t>> heroHP;
  std::vector<std::pair<uint32_t, int32_t>> monsters;
  std::vector<std::string> runLog;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* out) {
  *out << "end " << o.endKind << " after " << o.rounds << " rounds, heroes " << ::testing::PrintToString(o.heroHP)
       << ", monsters " << ::testing::PrintToString(o.monsters) << ", run log "
       << ::testing::PrintToString(o.runLog);
}

class CoopBattlePlayTest : public SampleBattle::SampleBattleTest, public ::testing::WithParamInterface<size_t> {
 protected:
  void SetUp() override {
    SampleBattle::SampleBattleTest::SetUp();
    clients_.Start();
  }
  void TearDown() override {
    party_.reset();
    clients_.Stop();
    SampleBattle::SampleBattleTest::TearDown();
  }
  // Plays a seeded battle of `count` peers to its end in frames of `dt`; false when it did not end in
  // time.
  bool Play(size_t count, uint32_t seed, SampleBattle::Player player, float dt = Party::kFrame) {
    party_ = std::make_unique<Party>(clients_, count, 1);
    party_->SetPlayers(player);
    party_->Start(seed);
    return party_->RunUntil([&] { return party_->AllEnded(); }, 30000, dt);
  }
  Outcome Read(Peer& peer) {
    Outcome outcome;
    auto* end = Vyr::Cast<DskEndBattleState>(peer.battle->GetState());
    outcome.endKind = end ? end->kind : -1;
    outcome.rounds = peer.battle->GetRound();
    std::vector<Vyr::Object*> heroes;
    peer.battle->GetCharacters(heroes);
    for (Vyr::Object* hero : heroes) {
      // The end carried the local hero's HP into its run and let go of its piles; a teammate's copy
      // keeps the piles its peer's states filled.
      auto* instance = Vyr::Cast<DskCharacterInstanceBase>(hero);
      DskCharacterDungeonComponent* piles = instance->GetDungeonComponent();
      const int32_t hp = hero == peer.hero.Get() ? instance->GetCharParam(CP_CURRENT_HP) : piles ? piles->hitPoints : -1;
      outcome.heroHP.emplace_back(Vyr::PeerIdToString(peer.battle->PeerOf(hero)), hp);
    }
    std::sort(outcome.heroHP.begin(), outcome.heroHP.end());
    if (DskDungeon* arena = peer.Arena()) {
      std::vector<DskMonsterObj*> monsters;
      DskMonsterObj::CollectOn(*arena, monsters);
      for (DskMonsterObj* monster : monsters) outcome.monsters.emplace_back(monster->id, monster->hitPoints);
    }
    // Each run also notes its own hero's HP change, compared above.
    for (const auto& event : peer.hero->GetEventLog())
      if (std::string line = event->ToString(peer.hero.Get()); line.rfind("CHAR_PARAM (Current HP", 0) != 0 ||
                                                                 line.find("starting") != std::string::npos)
        outcome.runLog.push_back(line);
    return outcome;
  }

  Clients clients_;
  std::unique_ptr<Party> party_;
};

TEST_P(CoopBattlePlayTest, PlayersWhoPlayEveryCardWinAndEveryPeerEndsWithTheSameBattle) {
  ASSERT_TRUE(Play(GetParam(), 92, SampleBattle::Player::PlayEveryCard));
  Party& party = *party_;
  const Outcome first = party.In(party[0], [&] { return Read(party[0]); });
  EXPECT_EQ(first.endKind, END_VICTORY);
  EXPECT_GT(first.rounds, 1u);
  for (size_t i = 1; i < party.Size(); ++i) EXPECT_EQ(party.In(party[i], [&] { return Read(party[i]); }), first) << i;
}

TEST_P(CoopBattlePlayTest, PlayersWhoOnlyEndTheirTurnsLose) {
  // The monsters take their time to wear the heroes down: longer frames keep the test short.
  ASSERT_TRUE(Play(GetParam(), 93, SampleBattle::Player::EndEveryTurn, 0.1f));
  Party& party = *party_;
  const Outcome first = party.In(party[0], [&] { return Read(party[0]); });
  EXPECT_EQ(first.endKind, END_DEFEAT);
  for (size_t i = 1; i < party.Size(); ++i) EXPECT_EQ(party.In(party[i], [&] { return Read(party[i]); }), first) << i;
}

INSTANTIATE_TEST_SUITE_P(TwoAndThreePeers, CoopBattlePlayTest, ::testing::Values(2u, 3u));

}  // namespace
}  // namespace CoopBattle
