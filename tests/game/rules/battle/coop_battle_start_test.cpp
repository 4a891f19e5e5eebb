// The co-op battle start of two and three stand-in users in one process, on the sample content over
// ENet on 127.0.0.1: from the peers' pools to the end of the figures' appearance, the same board on
// every peer, the server's hand-over when it leaves, and the codes a start ends with when a peer
// stops answering.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/coop_net/appear_battle_state_multi.h"
#include "game/rules/coop_net/initialize_battle_state_multi.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/coop_net/lobby_reconnect_controller.h"
#include "game/rules/coop_net/disconnect_controller.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/monsters/monster_obj.h"
#include "tests/game/rules/battle/coop_battle.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"

namespace CoopBattle {
namespace {

// Runs whole battle starts in a Party of in-process peers and checks the state each peer lands in.
// A test calls NewParty, steps the party with RunUntil until a condition on the peers' current
// battle states holds, then inspects their battles and arenas. The static helpers read a peer's
// current state as a start, an appearance or an error code, so a condition can be asked at
// whatever point the peer has reached. Read copies an arena into a Board, which can be compared
// with another peer's. The party works on the shared clients_, which are started before it and
// stopped after it.
class CoopBattleStartTest : public SampleBattle::SampleBattleTest {
 protected:
  void SetUp() override {
    SampleBattle::SampleBattleTest::SetUp();
    clients_.Start();
  }
  void TearDown() override {
    // The party holds on to clients_, so it has to be gone before they stop.
    party_.reset();
    clients_.Stop();
    SampleBattle::SampleBattleTest::TearDown();
  }
  Party& NewParty(size_t count, uint32_t seed) {
    // Without this reset the new party would be built while the old one still runs: make_unique
    // finishes before the assignment destroys the previous object.
    party_.reset();
    party_ = std::make_unique<Party>(clients_, count, 1);
    party_->Start(seed);
    return *party_;
  }
  // Null means either that the peer has no battle yet or that its battle is in another state; the
  // conditions below rely on both.
  static DskInitializeBattleStateMulti* StartOf(Peer& peer) {
    return peer.battle ? Vyr::Cast<DskInitializeBattleStateMulti>(peer.battle->GetState()) : nullptr;
  }
  static DskAppearBattleStateMulti* AppearOf(Peer& peer) {
    return peer.battle ? Vyr::Cast<DskAppearBattleStateMulti>(peer.battle->GetState()) : nullptr;
  }
  // 0 stands for no error: no battle, a battle still running, or an end of another kind than
  // END_ERROR.
  static int32_t ErrorOf(Peer& peer) {
    auto* end = peer.battle ? Vyr::Cast<DskEndBattleState>(peer.battle->GetState()) : nullptr;
    return end && end->kind == END_ERROR ? end->errorCode : 0;
  }
  // The appearance is over on the peer: its closing barrier has passed and the battle went on.
  static bool Appeared(Peer& peer) {
    // The appearance state may already have been replaced when the peer is looked at. A peer with
    // a battle that is in neither the start nor the appearance, and did not end with an error,
    // therefore counts as through.
    DskAppearBattleStateMulti* appear = AppearOf(peer);
    if (appear) return appear->closing.passed;
    return peer.battle && !StartOf(peer) && ErrorOf(peer) == 0;
  }

  Clients clients_;
  std::unique_ptr<Party> party_;
};

// What a peer's board holds, to compare between peers.
struct Board {
  uint32_t sectors = 0;
  float centreX = 0, centreY = 0;
  int gridWidth = 0, gridHeight = 0;
  std::vector<int> floors;
  // Per figure: id, owner's player (heroes), x, y, hit points.
  struct Figure {
    uint32_t id;
    std::string player;
    float x, y;
    int32_t hp;
    bool operator==(const Figure&) const = default;
  };
  std::vector<Figure> heroes, monsters;
  // Compares floats exactly and lists in order, so two peers match only if their figures stand at
  // identical positions and are listed in the same sequence.
  bool operator==(const Board&) const = default;
};

// gtest finds PrintTo by the argument's namespace, so both overloads must stay beside Board. This
// one also prints the elements of the figure lists below.
void PrintTo(const Board::Figure& f, std::ostream* out) {
  *out << "{" << f.id << " " << f.player << " " << f.x << "," << f.y << " hp " << f.hp << "}";
}

// The floors are left out of the text: two boards that differ only there fail the comparison but
// print alike.
void PrintTo(const Board& b, std::ostream* out) {
  *out << b.sectors << " sectors at " << b.centreX << "," << b.centreY << ", " << b.gridWidth << "x" << b.gridHeight
       << ", heroes " << ::testing::PrintToString(b.heroes) << ", monsters " << ::testing::PrintToString(b.monsters);
}

Board Read(Peer& peer, DskBattleControllerMulti* battle) {
  Board board;
  DskDungeon* arena = peer.Arena();
  board.sectors = arena->GetSpace().GetSectorCount();
  board.centreX = arena->GetSpace().GetCentreX();
  board.centreY = arena->GetSpace().GetCentreY();
  board.gridWidth = arena->GetGridWidth();
  board.gridHeight = arena->GetGridHeight();
  // Column by column: cell (cx, cy) lands at cx * gridHeight + cy, so in a grid 3 wide and 2 high
  // the cell (2, 1) is entry 5.
  for (int cx = 0; cx < board.gridWidth; ++cx)
    for (int cy = 0; cy < board.gridHeight; ++cy) board.floors.push_back(arena->GetCell(cx, cy)->floor);
  for (DskCharacterObj* figure : arena->GetCharacters())
    board.heroes.push_back({figure->id, Vyr::PeerIdToString(battle->PeerOf(figure->GetCharacterInstance())), figure->x,
                            figure->y, figure->GetBattleComponent()->hitPoints});
  std::vector<DskMonsterObj*> monsters;
  DskMonsterObj::CollectOn(*arena, monsters);
  // Monsters have no player, so the field stays empty and the same Figure type serves both lists.
  for (DskMonsterObj* monster : monsters)
    board.monsters.push_back({monster->id, "", monster->x, monster->y, monster->hitPoints});
  return board;
}

class CoopBattleStartParties : public CoopBattleStartTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(CoopBattleStartParties, EveryPeerReachesTheEndOfTheAppearanceWithTheSameBoard) {
  Party& party = NewParty(GetParam(), 91);
  ASSERT_TRUE(party.RunUntil(
      [&] {
        for (size_t i = 0; i < party.Size(); ++i)
          if (!Appeared(party[i])) return false;
        return true;
      },
      4000));
  // The heroes finish appearing on the battle clock after the closing barrier.
  for (int i = 0; i < 40; ++i) party.Frame();
  // Peer 0's board is the reference for the others. The checks on it keep the comparison from
  // passing on boards that are equally empty: a party of three must have three sectors, three
  // heroes and at least one monster.
  const Board first = party.In(party[0], [&] { return Read(party[0], party[0].battle.Get()); });
  EXPECT_EQ(first.sectors, GetParam());
  EXPECT_EQ(first.heroes.size(), GetParam());
  EXPECT_FALSE(first.monsters.empty());
  for (size_t i = 0; i < party.Size(); ++i) {
    SCOPED_TRACE(i);
    Peer& peer = party[i];
    EXPECT_EQ(party.In(peer, [&] { return Read(peer, peer.battle.Get()); }), first);
    EXPECT_EQ(peer.battle->IsServer(), i == 0);
    EXPECT_TRUE(peer.battle->IsBattleInitialized());
    EXPECT_TRUE(peer.battle->clockStarted);
    // The finished start keeps the party's lobby in step from now on.
    auto* reconnect = Vyr::Cast<DskLobbyReconnectController>(peer.battle->FindChannelController(7));
    ASSERT_NE(reconnect, nullptr);
    EXPECT_EQ(reconnect->GetConnection(), peer.battle->GetLobbyConnection());
    // The finish installs the disconnect decision: every hero deciding, the local one first.
    DskDisconnectController* disconnect = peer.battle->GetDisconnectController();
    ASSERT_NE(disconnect, nullptr);
    // The size is asserted, not just expected, because entry 0 is read next.
    ASSERT_EQ(disconnect->players.size(), GetParam());
    EXPECT_EQ(disconnect->players[0].instance.GetAs<Vyr::Object>(), peer.hero.Get());
    for (const DskDisconnectPlayer& player : disconnect->players)
      EXPECT_EQ(player.status, DskDisconnectPlayer::DECIDING);
    EXPECT_EQ(disconnect->state, DskDisconnectController::IDLE);
    // Each peer runs its own hero; the server runs the monsters.
    for (DskCharacterObj* figure : peer.Arena()->GetCharacters()) {
      EXPECT_EQ(figure->authoritative, figure->GetCharacterInstance() == peer.hero.Get());
      EXPECT_EQ(figure->state, DskCharacterObj::STATE_IDLE);
    }
    std::vector<DskMonsterObj*> monsters;
    DskMonsterObj::CollectOn(*peer.Arena(), monsters);
    for (DskMonsterObj* monster : monsters) EXPECT_EQ(monster->authoritative, i == 0);
    // The users played with each other.
    const std::vector<Steam::CSteamID>& playedWith = peer.client->State().playedWith;
    // A user is not in their own list, so a party of three leaves two entries.
    EXPECT_EQ(playedWith.size(), GetParam() - 1);
  }
  // The log serves the whole test, so a line shows that the barrier was confirmed, not on which
  // peer.
  for (int id = 1; id <= 6; ++id) EXPECT_TRUE(log->Contains("Barrier " + std::to_string(id) + " - confirmed")) << id;
}

INSTANTIATE_TEST_SUITE_P(TwoAndThreePeers, CoopBattleStartParties, ::testing::Values(2u, 3u));

TEST_F(CoopBattleStartTest, WhenTheServerLeavesTheNextPeerTakesOverItsMonstersTheGlobalGroupAndItsHero) {
  Party& party = NewParty(3, 17);
  ASSERT_TRUE(party.RunUntil([&] { return Appeared(party[0]) && Appeared(party[1]) && Appeared(party[2]); }, 4000));
  std::vector<CoopTest::RecordingState*> states;
  std::vector<Vyr::StrongRef<DskBattleState>> held;
  for (size_t i = 1; i < 3; ++i)
    party.In(party[i], [&] {
      // emplace_back returns the new element, so one object goes into both lists: states gives
      // typed access and held owns it, keeping the counters readable whatever the battle does with
      // its state. Peer 1's recorder is states[0], hence the i - 1 below.
      held.emplace_back(states.emplace_back(new CoopTest::RecordingState()));
      party[i].battle->SetState(states.back());
    });
  // Copied before the peer leaves, since the remaining peers look up its hero by this id
  // afterwards.
  const Vyr::VariantId leaving = party[0].id;
  party.Leave(party[0]);
  ASSERT_TRUE(party.RunUntil([&] { return party[1].battle->IsServer(); }, 2000));
  for (size_t i = 1; i < 3; ++i) {
    SCOPED_TRACE(i);
    Peer& peer = party[i];
    const bool isNew = i == 1;
    EXPECT_EQ(peer.battle->GetServerPeerId(), party[1].id);
    std::vector<DskMonsterObj*> monsters;
    DskMonsterObj::CollectOn(*peer.Arena(), monsters);
    for (DskMonsterObj* monster : monsters) EXPECT_EQ(monster->authoritative, isNew);
    EXPECT_EQ(peer.battle->GetInfluenceController()->GetGlobalGroup()->IsExecutedLocally(), isNew);
    DskCharacterInstanceMulti* lost = peer.HeroOf(leaving);
    EXPECT_EQ(lost->GetDungeonComponent()->GetCharacterObj()->authoritative, isNew);
    EXPECT_EQ(peer.battle->GetInfluenceController()->GetGroup(lost)->IsExecutedLocally(), isNew);
    EXPECT_EQ(states[i - 1]->becameServer, isNew ? 1 : 0);
  }
}

TEST_F(CoopBattleStartTest, APeerThatStopsAnsweringEndsTheOthersStartWithTheCodeOfTheirStep) {
  struct Case {
    const char* what;
    size_t peers;
    int32_t code;
  };
  // The code is what the peers other than party[1] must end with. Three peers in the first case
  // leave two of them waiting; the other cases leave one.
  for (const Case& c : {Case{"generated arena", 3, 206}, Case{"heroes", 2, 207}, Case{"monsters", 2, 208},
                        Case{"appearance", 2, 200}}) {
    SCOPED_TRACE(c.what);
    Party& party = NewParty(c.peers, 5);
    Peer& stopping = party[1];
    if (c.code == 206) {
      // This peer's copy of the server's description names no tileset: it alone has no arena.
      stopping.tamper = [](const std::vector<uint8_t>& bytes) {
        if (bytes.empty() || bytes[0] != STATE_MESSAGE_ARENA) return bytes;
        std::vector<uint8_t> forged{STATE_MESSAGE_ARENA};
        for (const std::string& text : {std::string("no_such_tileset"), std::string("default")}) {
          const auto length = static_cast<uint32_t>(text.size());
          for (int b = 0; b < 4; ++b) forged.push_back(static_cast<uint8_t>(length >> (8 * b)));
          forged.insert(forged.end(), text.begin(), text.end());
        }
        // Seed 0, a path length of 5000 (a length that is not positive refuses the whole message), 0, ten zeros.
        const uint8_t rest[4 + 8] = {0, 0, 0, 0, 0x00, 0x40, 0x9c, 0x45, 0, 0, 0, 0};
        // The middle four bytes are the float 0x459c4000, lowest byte first, which is 5000.
        forged.insert(forged.end(), std::begin(rest), std::end(rest));
        forged.resize(forged.size() + 10, 0);
        return forged;
      };
    }
    // Tells when the peer has come just far enough. Freezing it earlier would leave the others
    // waiting in a previous step and ending with that step's code.
    auto stopsHere = [&] {
      DskInitializeBattleStateMulti* start = StartOf(stopping);
      switch (c.code) {
        case 207:
          return start && start->step == DskInitializeBattleStateMulti::WAIT_FOR_GENERATED_ARENA && stopping.Arena();
        case 208:
          return start && start->GetHeroPlacements() && start->GetHeroPlacements()->IsApplied();
        case 200:
          return start && start->GetMonsterPlacements() && start->GetMonsterPlacements()->IsProcessed();
        default:
          return ErrorOf(stopping) != 0;
      }
    };
    ASSERT_TRUE(party.RunUntil(stopsHere, 2000));
    // In the 206 case the peer is left running, because it has already ended by itself with its
    // own error, 210.
    stopping.frozen = c.code != 206;
    if (c.code == 206) { EXPECT_EQ(ErrorOf(stopping), 210); }
    // Every other peer ends on its own clock: each reaches its time-out after it began waiting, not in one frame.
    ASSERT_TRUE(party.RunUntil(
        [&] {
          // The stopping peer is skipped: frozen, it may reach no error, and in the 206 case its
          // code differs from the others'.
          for (size_t i = 0; i < party.Size(); ++i)
            if (&party[i] != &stopping && ErrorOf(party[i]) == 0) return false;
          return true;
        },
        2000, 0.25f));
    for (size_t i = 0; i < party.Size(); ++i)
      if (&party[i] != &stopping) { EXPECT_EQ(ErrorOf(party[i]), c.code) << i; }
  }
  // Looked up after the loop because the three lines come from different cases.
  EXPECT_TRUE(log->Contains("DskInitializeBattleStateMulti::WaitForGeneratedDungeon -> Timeouted"));
  EXPECT_TRUE(log->Contains("DskInitializeBattleStateMulti::WaitForCharacterObjects -> Timeouted"));
  EXPECT_TRUE(log->Contains("DskAppearBattleStateMulti::RunStage -> Timeouted"));
}

}  // namespace
}  // namespace CoopBattle
