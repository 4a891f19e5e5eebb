// The co-op battle's channel controllers between peers on recording pools: the dispatch of channel
// messages, the end of the battle decided by the server, the peers' states, their monster-turn
// setting, the resync of monsters and the teammates' outlines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/storage/file.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/battle/transition_round_battle_state.h"
#include "engine/storage/vector_file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/coop_net/coop_battle_events.h"
#include "game/rules/board/dungeon_logic_obj.h"
#include "game/rules/coop_net/multiplayer_dungeon_transition_controller.h"
#include "game/rules/coop_net/end_game_controller.h"
#include "game/rules/coop_net/monster_resync_controller.h"
#include "game/rules/coop_net/outline_controller.h"
#include "game/rules/coop_net/remote_config_controller.h"
#include "game/rules/coop_net/state_sync_controller.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/monsters/monster_death_controller.h"
#include "game/rules/monsters/monster_wait_controller.h"
#include "tests/game/rules/battle/coop_fixture.h"

namespace CoopTest {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes OnChannel(uint8_t channel, Bytes payload) {
  Bytes bytes{DskMultiplayerController::kMessageType, channel};
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return bytes;
}

void PutU32(Bytes& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A logic object that keeps the arena busy until it is let go.
class BusyAction : public DskDungeonLogicObj {
 public:
  bool IsFinished(DskDungeon*) override { return done; }
  bool IsBusy() override { return !done; }
  bool done = false;
};

// A state of its own class name, for the state reports.
class OtherState : public DskBattleState {
  VYR_DECLARE_CLASS(OtherState)
};
VYR_IMPLEMENT_CLASS(OtherState, "CoopChannelsOtherState", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(OtherState, DskBattleState))

class BattleChannelsTest : public CoopFixture {
 protected:
  // The channel messages a peer sent on a channel, without their two header bytes.
  std::vector<Bytes> SentOn(PeerBattle& peer, uint8_t channel) {
    std::vector<Bytes> out;
    for (const auto& sent : peer.Pool().SentOfType(DskMultiplayerController::kMessageType))
      if (sent.bytes.size() >= 2 && sent.bytes[1] == channel)
        out.emplace_back(sent.bytes.begin() + 2, sent.bytes.end());
    return out;
  }
  // The end the battle goes to: its round banner's, or its end state's; -1 for neither.
  static int32_t EndOf(PeerBattle& peer) {
    DskBattleState* state = peer.battle->GetState();
    if (auto* transition = Vyr::Cast<DskTransitionRoundBattleState>(state))
      return transition->kind == TRANSITION_VICTORY ? END_VICTORY : END_DEFEAT;
    if (auto* end = Vyr::Cast<DskEndBattleState>(state)) return end->kind;
    return -1;
  }
  template <class T>
  T* Channel(PeerBattle& peer) const {
    return Vyr::Cast<T>(peer.battle->FindChannelController(T::kChannel));
  }
};

TEST_F(BattleChannelsTest, ChannelMessagesReachTheirOwnControllerInArrivalOrder) {
  AddParty({Id(3), Id(5)});
  for (auto& peer : peers) Record(*peer);
  PeerBattle& server = *peers[0];
  // The channels are made in the order they are dispatched.
  std::vector<uint8_t> channels;
  for (uint8_t channel = 0; channel < 12; ++channel)
    if (server.battle->FindChannelController(channel)) channels.push_back(channel);
  EXPECT_EQ(channels, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 8, 9}));

  Bytes name{5, 0, 0, 0, 'S', 't', 'a', 't', 'e'};
  server.Pool().Deliver(OnChannel(8, {1}), Id(5));
  server.Pool().Deliver(OnChannel(4, name), Id(5));
  server.Pool().Deliver(OnChannel(10, {1, 2, 3}), Id(5));
  server.Pool().Deliver(OnChannel(200, {}), Id(5));
  const size_t lines = log->lines.size();
  server.battle->Update(0);
  EXPECT_EQ(log->lines.size(), lines);
  EXPECT_TRUE(Channel<DskRemoteConfigController>(server)->flags.at(Id(5)));
  EXPECT_EQ(Channel<DskStateSyncController>(server)->GetStates().at(Id(5)), "State");
  // A controller that ignores its own messages leaves its state as it was for the loop-back.
  server.Pool().Deliver(OnChannel(4, name), Id(3));
  server.battle->Update(0);
  EXPECT_EQ(Channel<DskStateSyncController>(server)->GetStates().count(Id(3)), 1u);
  EXPECT_NE(Channel<DskStateSyncController>(server)->GetStates().at(Id(3)), "State");
}

TEST_F(BattleChannelsTest, TheServerAnnouncesTheEndAndItsResultAndEveryPeerFollowsIt) {
  AddParty({Id(3), Id(5)});
  InstallArenas();
  for (auto& peer : peers) Record(*peer);
  PeerBattle& server = *peers[0];
  PeerBattle& client = *peers[1];
  DskEndGameController* serverEnd = Channel<DskEndGameController>(server);
  DskEndGameController* clientEnd = Channel<DskEndGameController>(client);
  // The last monster dies while the board still plays: no result until it is idle.
  Vyr::StrongRef<BusyAction> busy(new BusyAction());
  server.arena->AddLogicObject(busy.Get(), false);
  DskEventMonsterDied died(server.arena.Get(), 0);
  server.battle->ProcessEvent(&died);
  EXPECT_TRUE(serverEnd->victoryPending);
  Frame();
  EXPECT_EQ(serverEnd->result, DskEndGameController::RESULT_NONE);
  EXPECT_TRUE(SentOn(server, 1).empty());
  // Meanwhile the client sees its hero fall; its own result is never sent.
  DskEventCharacterDied fallen(client.hero.Get(), 0);
  client.battle->ProcessEvent(&fallen);
  EXPECT_EQ(clientEnd->result, DskEndGameController::RESULT_DEFEAT);
  busy->done = true;
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_EQ(SentOn(server, 1), (std::vector<Bytes>{{0}, {1, 1}}));
  EXPECT_TRUE(SentOn(client, 1).empty());
  for (PeerBattle* peer : {&server, &client}) {
    SCOPED_TRACE(Vyr::PeerIdToString(peer->id));
    EXPECT_EQ(Channel<DskEndGameController>(*peer)->state, DskEndGameController::DONE);
    EXPECT_TRUE(peer->battle->IsFinished());
    EXPECT_EQ(EndOf(*peer), END_VICTORY);
    EXPECT_EQ(peer->Pool().disconnectAlls, 1);
    EXPECT_TRUE(peer->Pool().lingered);
  }
}

// The server's word that the battle ends resolves the disconnect decisions, and the
// battle controller then hands the party back to its lobby connection, on every peer and once.
TEST_F(BattleChannelsTest, TheAnnouncedEndTakesEveryPeersPartyOutOfTheDungeonOnce) {
  AddParty({Id(3), Id(5)});
  InstallArenas();
  for (auto& peer : peers) Record(*peer);
  PeerBattle& server = *peers[0];
  for (auto& peer : peers) {
    EXPECT_TRUE(peer->connection->inDungeon) << "the battle's start took the party into the dungeon";
    // The party's ready check left the connection as the party left for the battle.
    if (DskMultiplayerDungeonTransitionController* left = peer->connection->GetTransitionController())
      left->DetachFromParents();
    ASSERT_EQ(peer->connection->GetTransitionController(), nullptr);
    // The lock of the countdown's last two seconds lasts into the battle.
    peer->connection->BeginAcknowledgement();
  }
  DskEventMonsterDied died(server.arena.Get(), 0);
  server.battle->ProcessEvent(&died);
  ASSERT_TRUE(RunUntil(
      [&] {
        for (auto& peer : peers)
          if (Channel<DskEndGameController>(*peer)->state < DskEndGameController::ENDING) return false;
        return true;
      },
      10));
  std::vector<DskMultiplayerDungeonTransitionController*> controllers;
  for (auto& peer : peers) {
    SCOPED_TRACE(Vyr::PeerIdToString(peer->id));
    DskLobbyConnection* connection = peer->connection.Get();
    EXPECT_FALSE(connection->inDungeon);
    EXPECT_NE(connection->GetTransitionController(), nullptr) << "a new ready check for the next floor";
    EXPECT_FALSE(connection->IsAcknowledgementLocked()) << "back in a valid lobby: the party is unlocked";
    EXPECT_EQ(peer->battle->GetDisconnectController(), nullptr);
    controllers.push_back(connection->GetTransitionController());
  }
  // The result follows and the battle ends as before; nothing takes the party back a second time.
  for (int i = 0; i < 6; ++i) Frame();
  for (size_t i = 0; i < peers.size(); ++i) {
    PeerBattle& peer = *peers[i];
    SCOPED_TRACE(Vyr::PeerIdToString(peer.id));
    EXPECT_TRUE(peer.battle->IsFinished());
    EXPECT_EQ(EndOf(peer), END_VICTORY);
    DskEventDisconnectResolved late(peer.battle.Get());
    peer.battle->ProcessEvent(&late);
    EXPECT_EQ(peer.connection->GetTransitionController(), controllers[i]);
  }
  EXPECT_FALSE(log->Contains("Trying to insert second transition controller"));
  EXPECT_FALSE(log->Contains("DskLobbyConnection::Reinit"));
}

TEST_F(BattleChannelsTest, TheLastHeroFallingBeforeAPendingVictoryIsADefeatAndOnlyTheServersWordCounts) {
  AddParty({Id(3), Id(5)});
  InstallArenas();
  for (auto& peer : peers) Record(*peer);
  PeerBattle& server = *peers[0];
  PeerBattle& client = *peers[1];
  Vyr::StrongRef<BusyAction> busy(new BusyAction());
  server.arena->AddLogicObject(busy.Get(), false);
  DskEventMonsterDied died(server.arena.Get(), 0);
  server.battle->ProcessEvent(&died);
  Frame();
  // A client's word is refused: neither the end nor a result.
  server.Pool().Deliver(OnChannel(1, {0}), Id(5));
  server.Pool().Deliver(OnChannel(1, {1, 1}), Id(5));
  server.battle->Update(0);
  EXPECT_EQ(Channel<DskEndGameController>(server)->state, DskEndGameController::WATCHING);
  EXPECT_TRUE(log->Contains("DskEndGameController::ProcessMessage -> refused from 5, who is not the server"));
  DskEventCharacterDied fallen(server.hero.Get(), 0);
  server.battle->ProcessEvent(&fallen);
  busy->done = true;
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_EQ(SentOn(server, 1), (std::vector<Bytes>{{0}, {1, 2}}));
  for (PeerBattle* peer : {&server, &client}) {
    EXPECT_EQ(EndOf(*peer), END_DEFEAT);
  }
  // A result byte other than 1 or 2 leaves an ending peer waiting.
  DskEndGameController* clientEnd = Channel<DskEndGameController>(client);
  clientEnd->state = DskEndGameController::ENDING;
  client.Pool().Deliver(OnChannel(1, {1, 7}), Id(3));
  client.battle->Update(0);
  EXPECT_EQ(clientEnd->state, DskEndGameController::ENDING);
}

TEST_F(BattleChannelsTest, APeerIsInAStateOnceItReportedItAndOnlyConnectedPeersAreAsked) {
  AddParty({Id(3), Id(5), Id(9)});
  for (auto& peer : peers) Record(*peer);
  Frame();
  PeerBattle& first = *peers[0];
  DskStateSyncController* sync = Channel<DskStateSyncController>(first);
  Vyr::StrongRef<DskBattleState> next(new OtherState());
  first.battle->SetState(next.Get());
  EXPECT_FALSE(sync->AreAllPeersInState(next.Get()));
  for (size_t i = 1; i < peers.size(); ++i) {
    Vyr::StrongRef<DskBattleState> theirs(new OtherState());
    peers[i]->battle->SetState(theirs.Get());
  }
  Frame();
  Frame();
  EXPECT_TRUE(sync->AreAllPeersInState(next.Get()));
  // A disconnect decision holds every state back.
  first.battle->disconnectDecisionPending = true;
  EXPECT_FALSE(sync->AreAllPeersInState(next.Get()));
  first.battle->disconnectDecisionPending = false;
  // A peer still in the old state holds the others back until it is gone.
  Record(*peers[2]);
  Frame();
  Frame();
  EXPECT_FALSE(sync->AreAllPeersInState(next.Get()));
  std::erase(first.Pool().peers, Id(9));
  EXPECT_TRUE(sync->AreAllPeersInState(next.Get()));
  // Back: it reported anew when it came back, and this peer reports its state to it again.
  MarkStarted();
  first.Pool().peers.push_back(Id(9));
  const size_t reports = SentOn(first, 4).size();
  first.Pool().handler(Id(9), Vyr::P2PEventType::Connected);
  EXPECT_EQ(SentOn(first, 4).size(), reports + 1);
  EXPECT_FALSE(sync->AreAllPeersInState(next.Get()));
  // A name longer than the bytes left reads as empty.
  Bytes cut{200, 0, 0, 0, 'x'};
  first.Pool().Deliver(OnChannel(4, cut), Id(5));
  first.battle->Update(0);
  EXPECT_EQ(sync->GetStates().at(Id(5)), "");
}

TEST_F(BattleChannelsTest, TheMonsterTurnIsFastOnlyWhenEveryConnectedPlayerAsksForIt) {
  Vyr::StrongRef<DuskvaneGame> game(new DuskvaneGame("game"));
  bool& fast = game->GetDuskvaneData().settings.fastMonsterTurn;
  fast = true;
  AddParty({Id(3), Id(5)});
  for (auto& peer : peers) Record(*peer);
  PeerBattle& first = *peers[0];
  DskRemoteConfigController* config = Channel<DskRemoteConfigController>(first);
  Frame();
  EXPECT_TRUE(SentOn(first, 8).empty());
  EXPECT_FALSE(config->AllPeersEnabled());
  config->active = true;
  Frame();
  EXPECT_EQ(SentOn(first, 8), (std::vector<Bytes>{{1}}));
  EXPECT_FALSE(config->AllPeersEnabled());
  Channel<DskRemoteConfigController>(*peers[1])->active = true;
  Frame();
  Frame();
  EXPECT_TRUE(config->AllPeersEnabled());
  // On and off between two updates sends nothing; a change that lasts sends one message.
  fast = false;
  fast = true;
  Frame();
  EXPECT_EQ(SentOn(first, 8).size(), 1u);
  fast = false;
  first.battle->Update(0.05f);
  first.battle->Update(0.05f);
  EXPECT_EQ(SentOn(first, 8), (std::vector<Bytes>{{1}, {0}}));
  EXPECT_FALSE(config->AllPeersEnabled());
  // A teammate who left does not count.
  fast = true;
  first.battle->Update(0.05f);
  config->flags[Id(5)] = false;
  EXPECT_FALSE(config->AllPeersEnabled());
  std::erase(first.Pool().peers, Id(5));
  EXPECT_TRUE(config->AllPeersEnabled());
}

TEST_F(BattleChannelsTest, AClientAsksForItsDoubtfulMonstersAndTheServerAnswersWhatItHasAndWhatIsGone) {
  AddParty({Id(3), Id(5)});
  InstallArenas();
  for (auto& peer : peers) Record(*peer);
  PeerBattle& server = *peers[0];
  PeerBattle& client = *peers[1];
  DskMonsterClass* rat = AddMonsterClass("rat");
  DskMonsterObj* kept = PlaceMonster(server, rat, {700, 700}, 200);
  DskMonsterObj* gone = PlaceMonster(server, rat, {900, 900}, 201);
  DskMonsterObj* keptCopy = PlaceMonster(client, rat, {700, 700}, 200);
  DskMonsterObj* goneCopy = PlaceMonster(client, rat, {900, 900}, 201);
  Vyr::StrongRef<DskMonsterObj> heldGone(goneCopy), heldKept(kept), heldKeptCopy(keptCopy);
  kept->dirty = gone->dirty = false;
  kept->hitPoints = 7;
  // A busy monster's state waits until its controller is over.
  Vyr::StrongRef<DskMonsterWaitController> wait(new DskMonsterWaitController(nullptr, 100000));
  kept->PushController(wait.Get());
  kept->dirty = false;
  server.arena->RemoveObject(gone);
  keptCopy->resyncRequested = goneCopy->resyncRequested = true;
  client.battle->Update(0.05f);
  ASSERT_EQ(SentOn(client, 3).size(), 1u);
  Bytes request{0};
  PutU32(request, 2);
  PutU32(request, 200);
  PutU32(request, 201);
  EXPECT_EQ(SentOn(client, 3)[0], request);
  EXPECT_FALSE(keptCopy->resyncRequested);
  EXPECT_TRUE(log->Contains("DskMonsterResyncController::Client_RequestFullUpdateForMonsters(2)"));
  Relay();
  server.battle->Update(0.05f);
  EXPECT_TRUE(log->Contains("DskMonsterResync: no monster with id 201"));
  EXPECT_TRUE(kept->resyncRequested);
  Frame();
  // The gone monster's id went first; the busy one's state follows once it is idle.
  ASSERT_EQ(SentOn(server, 3).size(), 1u);
  Frame();
  auto dying = [](DskMonsterObj* monster) {
    if (Vyr::Cast<DskMonsterDeathController>(monster->runningController.Get())) return true;
    for (const auto& queued : monster->queuedControllers)
      if (Vyr::Cast<DskMonsterDeathController>(queued.Get())) return true;
    return false;
  };
  EXPECT_TRUE(dying(heldGone.Get()));
  kept->queuedControllers.clear();
  kept->runningController.Reset();
  Frame();
  Frame();
  ASSERT_EQ(SentOn(server, 3).size(), 2u);
  EXPECT_EQ(keptCopy->hitPoints, 7);
  EXPECT_FALSE(kept->resyncRequested);

  // A full update for a monster the client does not have makes it, with that id and state.
  kept->hitPoints = 5;
  client.arena->RemoveObject(keptCopy);
  kept->resyncRequested = true;
  Frame();
  Frame();
  auto* made = Vyr::Cast<DskMonsterObj>(client.arena->GetObjectById(200));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->hitPoints, 5);
  EXPECT_FALSE(made->authoritative);
}

TEST_F(BattleChannelsTest, ResyncMessagesFromTheWrongPeerOrNamingHeroIdsChangeNothing) {
  AddParty({Id(3), Id(5), Id(9)});
  InstallArenas();
  for (auto& peer : peers) Record(*peer);
  PeerBattle& server = *peers[0];
  PeerBattle& client = *peers[1];
  DskMonsterClass* rat = AddMonsterClass("rat");
  DskMonsterObj* serverRat = PlaceMonster(server, rat, {700, 700}, 200);
  Vyr::StrongRef<Vyr::VectorFile> state(new Vyr::VectorFile());
  serverRat->EncodeFullState(state.Get());
  auto record = [&](Bytes& bytes, uint32_t id) {
    PutU32(bytes, id);
    PutU32(bytes, 3);
    bytes.insert(bytes.end(), {'r', 'a', 't'});
    bytes.insert(bytes.end(), state->Bytes().begin(), state->Bytes().end());
  };
  Bytes update{1};
  PutU32(update, 3);
  record(update, 0);
  record(update, 150);
  record(update, 205);
  PutU32(update, 1);
  PutU32(update, 7);
  const size_t heroes = client.arena->CharacterMap().size();
  client.Pool().Deliver(OnChannel(3, update), Id(3));
  client.battle->Update(0);
  EXPECT_TRUE(log->Contains("ProcessMessage_MonsterFullUpdate -> record for id 0 skipped: not a monster id"));
  EXPECT_TRUE(log->Contains("ProcessMessage_MonsterFullUpdate -> record for id 150 skipped: not a monster id"));
  EXPECT_EQ(client.arena->CharacterMap().size(), heroes);
  std::vector<DskMonsterObj*> monsters;
  DskMonsterObj::CollectOn(*client.arena, monsters);
  ASSERT_EQ(monsters.size(), 1u);
  EXPECT_EQ(monsters[0]->id, 205u);

  // The same from a client, a request reaching a client, and a request for a hero id.
  client.Pool().Deliver(OnChannel(3, update), Id(9));
  Bytes request{0};
  PutU32(request, 1);
  PutU32(request, 205);
  client.Pool().Deliver(OnChannel(3, request), Id(3));
  client.battle->Update(0);
  EXPECT_TRUE(log->Contains("ProcessMessage_MonsterFullUpdate -> refused from 9, who is not the server"));
  EXPECT_FALSE(monsters[0]->resyncRequested);
  Bytes heroRequest{0};
  PutU32(heroRequest, 1);
  PutU32(heroRequest, 1);
  server.Pool().Deliver(OnChannel(3, heroRequest), Id(5));
  Bytes tooMany{0};
  PutU32(tooMany, 1000000);
  server.Pool().Deliver(OnChannel(3, tooMany), Id(5));
  server.battle->Update(0);
  EXPECT_TRUE(server.arena->MissingMonsterIds().empty());
  EXPECT_TRUE(log->Contains("1000000 ids outrun the message"));
}

TEST_F(BattleChannelsTest, TeammatesSeeTheLocalOutlinesUnderTheLocalHerosIdOnly) {
  AddParty({Id(3), Id(5)});
  InstallArenas();
  for (auto& peer : peers) Record(*peer);
  PeerBattle& first = *peers[0];
  PeerBattle& second = *peers[1];
  DskMonsterClass* rat = AddMonsterClass("rat");
  DskMonsterObj* rat1 = PlaceMonster(first, rat, {700, 700}, 200);
  DskMonsterObj* rat2 = PlaceMonster(second, rat, {700, 700}, 200);
  const uint32_t owner = first.FigureOf(Id(3))->id;
  EXPECT_EQ(Channel<DskOutlineController>(first)->GetLocalOwnerId(), owner);
  // Aimed at and let go between two updates: one remove record.
  rat1->outlines.Set(Vyr::Color(0xFF00FF00u), owner, true, 0);
  rat1->outlines.Remove(owner);
  first.battle->Update(0.05f);
  Bytes remove;
  PutU32(remove, 1);
  PutU32(remove, 200);
  PutU32(remove, owner);
  PutU32(remove, 0);
  remove.push_back(DskOutlineController::OP_REMOVE);
  ASSERT_EQ(SentOn(first, 2).size(), 1u);
  EXPECT_EQ(SentOn(first, 2)[0], remove);
  // A refresh alone shows nothing; a set record does, without marking the set changed.
  rat1->outlines.Set(Vyr::Color(0xFF00FF00u), owner, false, 0);
  first.battle->Update(0.5f);
  Relay();
  second.battle->Update(0);
  EXPECT_EQ(rat2->outlines.Find(owner), nullptr);
  rat1->outlines.changed = true;
  first.battle->Update(0.05f);
  Relay();
  second.battle->Update(0);
  ASSERT_NE(rat2->outlines.Find(owner), nullptr);
  EXPECT_EQ(rat2->outlines.Find(owner)->color.argb, 0xFF00FF00u);
  EXPECT_FALSE(rat2->outlines.changed);
  const size_t echoes = SentOn(second, 2).size();
  second.battle->Update(0.05f);
  EXPECT_EQ(SentOn(second, 2).size(), echoes);

  // An outline in another player's name is refused whole.
  Bytes forged;
  PutU32(forged, 2);
  for (uint32_t who : {second.FigureOf(Id(5))->id, owner}) {
    PutU32(forged, 200);
    PutU32(forged, who);
    PutU32(forged, 0xFFFF0000u);
    forged.push_back(DskOutlineController::OP_SET);
  }
  first.Pool().Deliver(OnChannel(2, forged), Id(5));
  first.battle->Update(0);
  EXPECT_TRUE(log->Contains("DskOutlineController::ProcessMessage -> outline of owner 1 sent by 5 refused"));
  EXPECT_EQ(rat1->outlines.Find(second.FigureOf(Id(5))->id), nullptr);
}

TEST_F(BattleChannelsTest, WithoutAHeroFigureOnlyTheOutlinesOfOwnerZeroAreSent) {
  AddParty({Id(3), Id(5)});
  for (auto& peer : peers) Record(*peer);
  PeerBattle& first = *peers[0];
  first.arena = new DskDungeon();
  first.arena->AllocateGrid(4, 4);
  first.battle->SetArena(first.arena.Get());
  DskMonsterClass* rat = AddMonsterClass("rat");
  DskMonsterObj* monster = PlaceMonster(first, rat, {100, 100}, 200);
  EXPECT_EQ(Channel<DskOutlineController>(first)->GetLocalOwnerId(), 0u);
  monster->outlines.Set(Vyr::Color(0xFFFFFFFFu), 7, true, 0);
  monster->outlines.Set(Vyr::Color(0xFF0000FFu), 0, false, 0);
  first.battle->Update(0.05f);
  ASSERT_EQ(SentOn(first, 2).size(), 1u);
  const Bytes sent = SentOn(first, 2)[0];
  ASSERT_EQ(sent.size(), 17u);
  EXPECT_EQ(sent[8], 0);
  EXPECT_EQ(sent[16], DskOutlineController::OP_SET);
}

}  // namespace
}  // namespace CoopTest
