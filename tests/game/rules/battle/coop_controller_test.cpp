// The co-op battle controller between peers on recording pools: who is the server and who takes
// over when it leaves, the shared clock, the replication of figures and monsters, and the refusal of
// every message a peer may not send.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/storage/file.h"
#include "game/rules/battle/end_battle_state.h"
#include "engine/storage/vector_file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/coop_net/coop_battle_events.h"
#include "game/rules/coop_net/end_game_controller.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/exponentiation_influence.h"
#include "tests/game/rules/battle/battle_tutorials.h"
#include "tests/game/rules/battle/coop_fixture.h"

namespace CoopTest {
namespace {

using Bytes = std::vector<uint8_t>;

// Builds a message's bytes field by field.
class Message {
 public:
  // The type is the first byte of a message, and the fields follow without padding. The setters
  // return the message so that calls can be chained in the order the receiver reads them.
  explicit Message(uint8_t type) { bytes.push_back(type); }
  Message& U8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  Message& U32(uint32_t v) {
    // Lowest byte first whatever the machine's own order: 250 becomes fa 00 00 00.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  Message& F32(float v) {
    uint32_t raw;
    // Copies the bits rather than converting the value: 1.0f is 0x3f800000 and goes out as 00 00
    // 80 3f.
    std::memcpy(&raw, &v, 4);
    return U32(raw);
  }
  // The length comes first and no terminator follows: "rat" is 03 00 00 00 72 61 74.
  Message& Text(const std::string& text) {
    U32(static_cast<uint32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  // Appends the bytes as they are, without a length, for parts that were encoded elsewhere.
  Message& Raw(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
  Bytes bytes;
};

class CoopControllerTest : public CoopFixture {};

TEST_F(CoopControllerTest, TheSmallestPeerIdIsTheServerOnEveryPeerNumbersBeforeTexts) {
  struct Case {
    std::vector<Vyr::VariantId> ids;
    Vyr::VariantId server;
  };
  // The first case lists a text beside numbers and 3 still wins. The last holds texts alone, where
  // "a" comes before "ab" and "b". In none of them is the smallest id listed first, so taking the
  // first entry would fail.
  const std::vector<Case> cases = {
      {{Id(5), Id(3), Vyr::VariantId(std::string("alpha"))}, Id(3)},
      {{Id(5), Id(3)}, Id(3)},
      {{Vyr::VariantId(std::string("b")), Vyr::VariantId(std::string("ab")), Vyr::VariantId(std::string("a"))},
       Vyr::VariantId(std::string("a"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Vyr::PeerIdToString(c.server));
    // The previous case's party must go first, or the loop below would check its peers against the
    // wrong server.
    peers.clear();
    AddParty(c.ids);
    for (auto& peer : peers) {
      // Chosen from the party's heroes at the start, and again from the pool's peers.
      EXPECT_EQ(peer->battle->GetServerPeerId(), c.server);
      peer->battle->AssignServer();
      EXPECT_EQ(peer->battle->GetServerPeerId(), c.server);
      EXPECT_EQ(peer->battle->IsServer(), peer->id == c.server);
      EXPECT_EQ(peer->battle->GetInfluenceController()->GetGlobalGroup()->IsExecutedLocally(), peer->id == c.server);
    }
  }
  // Alone, without a party and a pool: the local player, with an error line.
  peers.clear();
  Vyr::StrongRef<LocalHero> hero(new LocalHero(Id(8)));
  Vyr::StrongRef<DskBattleControllerMulti> alone(new DskBattleControllerMulti("Battle Controller"));
  alone->AssignServer();
  EXPECT_TRUE(log->Contains("DskBattleControllerMulti::AssignServer -> No multiplayer connection"));
}

TEST_F(CoopControllerTest, ALeavingServerHandsItsMonstersTheGlobalGroupAndItsHeroToTheNextPeer) {
  AddParty({Id(3), Id(5), Id(9)});
  InstallArenas();
  DskMonsterClass* rat = AddMonsterClass("rat");
  // Filled in the order of peers, so entry 1 is peer 5's recorder and entry 2 is peer 9's.
  std::vector<RecordingState*> recorded;
  for (auto& peer : peers) {
    PlaceMonster(*peer, rat, {700, 700});
    PlaceMonster(*peer, rat, {900, 900});
    recorded.push_back(Record(*peer));
  }
  // The battle has to count as started: a peer lost before that ends the battle with error 212, as
  // the next test shows, and no hand-over takes place.
  MarkStarted();
  PeerBattle& next = *peers[1];
  PeerBattle& other = *peers[2];
  for (PeerBattle* peer : {&next, &other}) {
    // The id leaves the pool's list before the event is raised, because the new server is chosen
    // from the pool's peers. Still listed, 3 would be the smallest id again.
    std::erase(peer->Pool().peers, Id(3));
    ASSERT_TRUE(peer->Pool().handler);
    EXPECT_TRUE(peer->Pool().handler(Id(3), Vyr::P2PEventType::ClosedByPeer));
  }
  EXPECT_TRUE(log->Contains("DskBattleControllerMulti::OnRemoteDisconnected(3)"));
  for (PeerBattle* peer : {&next, &other}) {
    SCOPED_TRACE(Vyr::PeerIdToString(peer->id));
    const bool isNew = peer == &next;
    EXPECT_EQ(peer->battle->GetServerPeerId(), Id(5));
    EXPECT_EQ(peer->battle->IsServer(), isNew);
    EXPECT_EQ(peer->arena->IsServer(), isNew);
    std::vector<DskMonsterObj*> monsters;
    DskMonsterObj::CollectOn(*peer->arena, monsters);
    ASSERT_EQ(monsters.size(), 2u);
    for (DskMonsterObj* monster : monsters) {
      EXPECT_EQ(monster->authoritative, isNew);
      // Both peers ask again, the new server included, since the one that ran the monsters until
      // now is gone.
      EXPECT_TRUE(monster->resyncRequested);
    }
    DskInfluenceController* influences = peer->battle->GetInfluenceController();
    EXPECT_EQ(influences->GetGlobalGroup()->IsExecutedLocally(), isNew);
    // The lost hero is run by the new server; each peer keeps its own.
    DskCharacterObj* lost = peer->FigureOf(Id(3));
    EXPECT_EQ(lost->authoritative, isNew);
    // The new server's own copy of the lost hero becomes the valid one at once. The other peer's
    // copy stays pending until a state arrives from the new server, which the frames below bring.
    EXPECT_EQ(lost->resyncPending, !isNew);
    EXPECT_EQ(influences->GetGroup(peer->HeroOf(Id(3)))->IsExecutedLocally(), isNew);
    EXPECT_TRUE(peer->FigureOf(peer->id)->authoritative);
    // The recorder's count shows that the state was told once on the new server and not at all on
    // the other peer.
    EXPECT_EQ(recorded[isNew ? 1 : 2]->becameServer, isNew ? 1 : 0);
  }
  // The new server's state of the lost hero is taken; the old server's is refused from now on.
  next.FigureOf(Id(3))->syncedValue = 77;
  Frame();
  Frame();
  EXPECT_EQ(other.FigureOf(Id(3))->syncedValue, 77u);
  EXPECT_FALSE(other.FigureOf(Id(3))->resyncPending);
  // So are its global group and the lost hero's group, which it sends whole.
  EXPECT_FALSE(next.Pool().SentOfType(DskBattleControllerMulti::MESSAGE_INFLUENCES).empty());
  EXPECT_FALSE(log->Contains("global group sent by 5, not the server"));
  EXPECT_FALSE(log->Contains("DskInfluenceController::GroupSentBy -> group of 3 sent by 5"));
  // The type and the object's id are enough. The sender is checked against the peer that runs the
  // object, so the message is refused without a state in it.
  Message stale(DskBattleControllerMulti::MESSAGE_OBJECT_STATE);
  stale.U32(other.FigureOf(Id(3))->id);
  other.Pool().Deliver(stale.bytes, Id(3));
  other.battle->Update(0.05f);
  EXPECT_TRUE(
      log->Contains("DskBattleControllerMulti::ProcessObjectState -> state of object 1 from 3, who does not run it"));
}

TEST_F(CoopControllerTest, LosingAPeerBeforeTheBattleHasStartedEndsItWithError212) {
  AddParty({Id(3), Id(5)});
  PeerBattle& client = *peers[1];
  // MarkStarted has not been called here, which is what sets this loss apart from the hand-over
  // above.
  std::erase(client.Pool().peers, Id(3));
  client.Pool().handler(Id(3), Vyr::P2PEventType::ProblemDetectedLocally);
  auto* end = Vyr::Cast<DskEndBattleState>(client.battle->GetState());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->errorCode, 212);
  // A peer outside the battle is not let in, nor is its loss an error.
  EXPECT_FALSE(client.Pool().handler(Id(77), Vyr::P2PEventType::ConnectionRequested));
  EXPECT_TRUE(client.Pool().handler(Id(77), Vyr::P2PEventType::ClosedByPeer));
  EXPECT_TRUE(log->Contains("DskBattleControllerMulti::OnRemoteDisconnected(77) -> Remote not found"));
  EXPECT_TRUE(client.Pool().handler(Id(3), Vyr::P2PEventType::ConnectionRequested));
}

TEST_F(CoopControllerTest, AClientsClockStandsStillUntilTheServersFirstClockMessage) {
  AddParty({Id(3), Id(5)});
  InstallArenas();
  for (auto& peer : peers) Record(*peer);
  PeerBattle& server = *peers[0];
  PeerBattle& client = *peers[1];
  server.battle->MarkConnected();
  client.battle->MarkConnected();
  // Half a second of frame time puts the server's clock at 500 ms, and that is the value the first
  // message carries.
  server.battle->Update(0.5f);
  // The first clock message goes at once and reliably, later ones every 3 s unreliably.
  ASSERT_EQ(server.Pool().SentOfType(0).size(), 1u);
  EXPECT_EQ(server.Pool().SentOfType(0)[0].flags, Vyr::P2P_SEND_NO_NAGLE);
  EXPECT_EQ(server.arena->battleClock, 500u);
  // These 2.5 s of frames must leave the client's clock at 0, so that it does not run ahead of the
  // server's.
  for (int i = 0; i < 5; ++i) client.battle->Update(0.5f);
  EXPECT_FALSE(client.battle->clockStarted);
  EXPECT_EQ(client.arena->battleClock, 0u);

  // 40 ms of ping and 4 ms in the pool's queue: half the ping and the wait are added.
  client.Pool().localTime = 5000;
  client.Pool().Deliver(server.Pool().SentOfType(0)[0].bytes, Id(3), 1000, 40);
  // A frame of zero length takes in the message without moving the clock, so the sum can be
  // checked exactly.
  client.battle->Update(0);
  EXPECT_TRUE(client.battle->clockStarted);
  EXPECT_EQ(client.arena->battleClock, 524u);
  // From here the client runs on by its own frame time: 524 + 250 = 774 ms.
  client.battle->Update(0.25f);
  EXPECT_EQ(client.arena->battleClock, 774u);

  // Six frames of 0.5 s make the 3 s after which the next clock message is due.
  for (int i = 0; i < 6; ++i) server.battle->Update(0.5f);
  ASSERT_EQ(server.Pool().SentOfType(0).size(), 2u);
  EXPECT_EQ(server.Pool().SentOfType(0)[1].flags, Vyr::P2P_SEND_UNRELIABLE | Vyr::P2P_SEND_NO_NAGLE);
  // The server takes no clock, nor does a client from another client.
  server.Pool().Deliver(Message(0).U32(99999).bytes, Id(5));
  server.battle->Update(0);
  EXPECT_EQ(server.arena->battleClock, 3500u);
}

TEST_F(CoopControllerTest, AClockAtTheEndOfItsRangeHoldsThere) {
  AddParty({Id(3), Id(5)});
  InstallArenas();
  for (auto& peer : peers) Record(*peer);
  PeerBattle& client = *peers[1];
  client.battle->MarkConnected();
  // As float seconds the clock rounds past the last millisecond, or to within 256 ms of the sent one;
  // running on past the end, it stays there.
  for (uint32_t sent : {0xffffffffu, 0xfffffc17u, 0xfffffe0cu}) {
    client.Pool().Deliver(Message(0).U32(sent).bytes, Id(3));
    client.battle->Update(0);
    EXPECT_GE(client.arena->battleClock, sent - 256u) << sent;
    // These 1.5 s carry each of the three clocks past the last millisecond. Wrapping round would
    // give a small number here instead of the maximum.
    for (int i = 0; i < 3; ++i) client.battle->Update(0.5f);
    EXPECT_EQ(client.arena->battleClock, 0xffffffffu) << sent;
  }
}

TEST_F(CoopControllerTest, FiguresAndMonstersReachThePeersFromTheirOwnersOnly) {
  AddParty({Id(3), Id(5)});
  InstallArenas();
  DskMonsterClass* rat = AddMonsterClass("rat");
  for (auto& peer : peers) Record(*peer);
  PeerBattle& server = *peers[0];
  PeerBattle& client = *peers[1];
  DskMonsterObj* serverRat = PlaceMonster(server, rat, {700, 700});
  // Each peer sends the hero it runs when it changed.
  server.FigureOf(Id(3))->syncedValue = 4;
  server.FigureOf(Id(3))->dirty = true;
  client.FigureOf(Id(5))->syncedValue = 6;
  client.FigureOf(Id(5))->dirty = true;
  serverRat->dirty = true;
  Frame();
  Frame();
  EXPECT_EQ(client.FigureOf(Id(3))->syncedValue, 4u);
  EXPECT_EQ(server.FigureOf(Id(5))->syncedValue, 6u);
  // Sending clears the mark, so an unchanged figure does not stay queued as changed.
  EXPECT_FALSE(server.FigureOf(Id(3))->dirty);
  // The server's new monster reaches the client, which asks for its whole state.
  DskMonsterObj* copy = Vyr::Cast<DskMonsterObj>(client.arena->GetObjectById(serverRat->id));
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->authoritative);
  EXPECT_EQ(copy->GetMonsterClass(), rat);
  EXPECT_TRUE(log->Contains("DskBattleControllerMulti::ProcessMessage_MonsterUpdate(1)"));

  // A client may not send the server's hero, nor the server's monsters.
  const uint32_t before = server.FigureOf(Id(3))->syncedValue;
  client.FigureOf(Id(3))->syncedValue = 99;
  // A peer sends the figures it believes it runs. Setting the flag by hand makes the client send
  // the server's hero, which it otherwise would not.
  client.FigureOf(Id(3))->authoritative = true;
  client.FigureOf(Id(3))->dirty = true;
  // The steps are run one by one in this order: the client's frame sends the state, Relay carries
  // it over, and the server's frame judges it.
  client.battle->Update(0.05f);
  Relay();
  server.battle->Update(0.05f);
  EXPECT_EQ(server.FigureOf(Id(3))->syncedValue, before);
  EXPECT_TRUE(
      log->Contains("DskBattleControllerMulti::ProcessObjectState -> state of object 1 from 5, who does not run it"));
  // One record that stops after the class name. It need not be complete, as the sender is refused
  // before any record is read.
  Message update(DskBattleControllerMulti::MESSAGE_MONSTER_UPDATE);
  update.U32(1).U32(250).Text("rat");
  server.Pool().Deliver(update.bytes, Id(5));
  server.battle->Update(0);
  EXPECT_EQ(server.arena->GetObjectById(250), nullptr);
  EXPECT_TRUE(log->Contains("message of type 2 from 5, who is not the server"));
}

TEST_F(CoopControllerTest, AMonsterUpdateNamingAHeroIdOrNoIdCreatesNoMonster) {
  AddParty({Id(3), Id(5)});
  InstallArenas();
  DskMonsterClass* rat = AddMonsterClass("rat");
  for (auto& peer : peers) Record(*peer);
  PeerBattle& client = *peers[1];
  // The state of a monster as the server writes it.
  Vyr::StrongRef<DskMonsterObj> model(new DskMonsterObj());
  model->Init(rat);
  Vyr::StrongRef<Vyr::VectorFile> state(new Vyr::VectorFile());
  model->EncodeState(state.Get());
  const Bytes stateBytes = state->Bytes();
  Message update(DskBattleControllerMulti::MESSAGE_MONSTER_UPDATE);
  update.U32(4);
  // The two refused ids come first. Their class name and state still have to be read past, or the
  // records of 230 and 231 would be read from the wrong place.
  for (uint32_t id : {0u, 150u, 230u, 231u}) update.U32(id).Text("rat").Raw(stateBytes);
  // After the records comes the list of the server's monsters, a count and the ids. It names 230
  // alone, so 231 was created from a record but is missing from the list.
  update.U32(1).U32(230);
  // Taken before the message, to show that the record for 150 neither adds a character nor removes
  // one.
  const size_t heroes = client.arena->CharacterMap().size();
  client.Pool().Deliver(update.bytes, Id(3));
  client.battle->Update(0);
  EXPECT_TRUE(log->Contains(
      "DskBattleControllerMulti::ProcessMessage_MonsterUpdate -> record for id 0 skipped: not a monster id"));
  EXPECT_TRUE(log->Contains("DskBattleControllerMulti::ProcessMessage_MonsterUpdate -> record for id 150 skipped"));
  EXPECT_EQ(client.arena->CharacterMap().size(), heroes);
  EXPECT_EQ(client.arena->GetObjectById(150), nullptr);
  std::vector<DskMonsterObj*> monsters;
  DskMonsterObj::CollectOn(*client.arena, monsters);
  ASSERT_EQ(monsters.size(), 2u);
  EXPECT_EQ(monsters[0]->id, 230u);
  EXPECT_EQ(monsters[1]->id, 231u);
  // Both new monsters ask for their whole state; so does 231, which the server's list lacks.
  EXPECT_TRUE(monsters[0]->resyncRequested);
  EXPECT_TRUE(monsters[1]->resyncRequested);

  // Counts beyond the bytes and unknown classes read no further.
  Message tooMany(DskBattleControllerMulti::MESSAGE_MONSTER_UPDATE);
  // A count of a million with four bytes behind it. The count has to be held against what is left
  // in the message before records are read or created.
  tooMany.U32(1000000).U32(240);
  client.Pool().Deliver(tooMany.bytes, Id(3));
  Message unknown(DskBattleControllerMulti::MESSAGE_MONSTER_UPDATE);
  // The trailing 0 would be an empty list of monsters. Reading stops at the unknown class, so 230
  // and 231 are still there afterwards.
  unknown.U32(1).U32(241).Text("../../dragon").Raw(stateBytes).U32(0);
  client.Pool().Deliver(unknown.bytes, Id(3));
  client.battle->Update(0);
  EXPECT_TRUE(log->Contains("1000000 monsters outrun the message"));
  EXPECT_TRUE(log->Contains("monster class '../../dragon' not found"));
  monsters.clear();
  DskMonsterObj::CollectOn(*client.arena, monsters);
  EXPECT_EQ(monsters.size(), 2u);
}

TEST_F(CoopControllerTest, OnlyTheServerSendsTheBattlesTimeEndAndStartMessagesAndOnlyPlayersAreHeard) {
  AddParty({Id(3), Id(5), Id(9)});
  InstallArenas();
  PeerBattle& client = *peers[2];
  RecordingState* state = Record(client);
  // One message of each type that belongs to the server, with fields filled in as far as the type
  // has them, so that the sender is the reason for the refusal.
  const std::vector<Bytes> serverOnly = {
      Message(0).U32(1000).bytes, Message(7).U8(0).bytes,   Message(8).bytes,           Message(11).bytes,
      Message(12).U32(0).bytes,   Message(13).U32(0).bytes, Message(14).F32(1.0f).bytes,
  };
  for (const Bytes& bytes : serverOnly) client.Pool().Deliver(bytes, Id(5));
  // This sender is no player at all, and is refused by that check before the type matters.
  client.Pool().Deliver(Message(10).U32(1).U32(0).bytes, Id(12345));
  client.battle->Update(0);
  EXPECT_TRUE(state->received.empty());
  EXPECT_FALSE(client.battle->clockStarted);
  EXPECT_EQ(client.battle->GetEndGameController()->result, 0);
  DskCharacterDungeonComponent* piles = client.hero->GetDungeonComponent();
  ASSERT_NE(piles, nullptr);
  EXPECT_FALSE(piles->turnEnded) << "a teammate does not end this peer's turn";
  for (int type : {0, 7, 8, 11, 12, 13, 14})
    EXPECT_TRUE(log->Contains("message of type " + std::to_string(type) + " from 5, who is not the server")) << type;
  EXPECT_TRUE(
      log->Contains("DskBattleControllerMulti::ProcessMessage -> message from 12345, who is not in the battle"));

  // The server keeps its own clock: a client's is refused there as well.
  log->Clear();
  peers[0]->Pool().Deliver(Message(0).U32(1000).bytes, Id(5));
  peers[0]->battle->Update(0);
  EXPECT_TRUE(log->Contains("message of type 0 from 5, who is not the server"));

  // From the server they are taken.
  client.Pool().Deliver(Message(7).U8(1).bytes, Id(3));
  client.Pool().Deliver(Message(8).bytes, Id(3));
  client.Pool().Deliver(Message(12).U32(0).bytes, Id(3));
  client.battle->Update(0);
  EXPECT_EQ(client.battle->GetEndGameController()->result, DskEndGameController::RESULT_DEFEAT);
  EXPECT_TRUE(piles->turnEnded);
  // The controller deals with types 7 and 8 itself; of the three messages, the one of type 12 goes
  // on to the state.
  EXPECT_EQ(state->received.size(), 1u);

  // A type no one handles, an empty message, and a state message without a state.
  client.Pool().Deliver(Message(9).bytes, Id(5));
  client.Pool().Deliver({}, Id(5));
  client.battle->Update(0);
  EXPECT_TRUE(log->Contains("DskBattleControllerMulti::ProcessMessage -> Message of type 9 unhandled"));
  EXPECT_TRUE(log->Contains("DskBattleControllerMulti::ProcessMessage -> empty message from 5"));
  // Type 20 is meant for the battle's state, so with none set it has nowhere to go and must be
  // dropped with a log line.
  client.battle->SetState(nullptr);
  client.Pool().Deliver(Message(20).bytes, Id(5));
  client.battle->Update(0);
  EXPECT_TRUE(log->Contains("Msg for state received but no state present"));
}

TEST_F(CoopControllerTest, AWaitingStateMessageComesFirstInTheNextFrameAndTheWaitingListIsCapped) {
  AddParty({Id(3), Id(5)});
  PeerBattle& client = *peers[1];
  RecordingState* state = Record(client);
  // MESSAGE_KEEP makes the controller hold the message back and offer it again in the next frame.
  state->answer = DskBattleState::MESSAGE_KEEP;
  client.Pool().Deliver(Message(20).U8(1).bytes, Id(3));
  client.battle->Update(0);
  EXPECT_EQ(client.battle->GetDeferredMessageCount(), 1u);
  state->answer = DskBattleState::MESSAGE_HANDLED;
  // The kept message was recorded when it was first offered. Clearing the list leaves just what
  // the second frame hands over.
  state->received.clear();
  client.Pool().Deliver(Message(20).U8(2).bytes, Id(3));
  client.battle->Update(0);
  ASSERT_EQ(state->received.size(), 2u);
  // The second byte tells the two apart: the message that waited comes before the one that arrived
  // later, which keeps the sending order.
  EXPECT_EQ(state->received[0], (Bytes{20, 1}));
  EXPECT_EQ(state->received[1], (Bytes{20, 2}));
  EXPECT_EQ(client.battle->GetDeferredMessageCount(), 0u);

  state->answer = DskBattleState::MESSAGE_KEEP;
  const size_t cap = DskBattleControllerMulti::kMaxDeferredMessages;
  // The loop includes cap itself, so one message more than the limit is sent and exactly one is
  // dropped.
  for (size_t i = 0; i <= cap; ++i) client.Pool().Deliver(Message(21).U32(static_cast<uint32_t>(i)).bytes, Id(3));
  client.battle->Update(0);
  EXPECT_EQ(client.battle->GetDeferredMessageCount(), cap);
  EXPECT_EQ(log->Count("too many waiting state messages, the oldest (type 21) is dropped"), 1u);
  // A state that does not know the type says so.
  state->answer = DskBattleState::MESSAGE_NOT_MINE;
  // No new message is delivered here; the frame offers the waiting ones again. The answer
  // MESSAGE_NOT_MINE discards them, where MESSAGE_KEEP would hold them for another frame.
  client.battle->Update(0);
  EXPECT_TRUE(log->Contains("DskBattleControllerMulti::ProcessStateMessage -> Msg of type 21 unhandled"));
  EXPECT_EQ(client.battle->GetDeferredMessageCount(), 0u);
}

// An influence that counts the messages of its own that reach it.
class EchoInfluence : public DskInfluenceInstanceBase {
 public:
  EchoInfluence() : DskInfluenceInstanceBase("echo") {}
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  // Gets the stream behind the message's type and address, so the first byte read is the
  // influence's own. On an empty stream the 0 set above is recorded.
  void ProcessMessage(Vyr::File* stream) override {
    uint8_t byte = 0;
    stream->Read(&byte, 1);
    heard.push_back(byte);
  }
  std::vector<uint8_t> heard;
};

TEST_F(CoopControllerTest, AnInfluencesOwnMessageIsTakenOnlyFromThePeerThatRunsItsGroup) {
  AddParty({Id(3), Id(5)});
  InstallArenas();
  PeerBattle& server = *peers[0];
  PeerBattle& client = *peers[1];
  Record(server);
  Record(client);
  DskInfluenceController* influences = server.battle->GetInfluenceController();
  const uint32_t clientFigure = server.FigureOf(Id(5))->id;
  Vyr::StrongRef<EchoInfluence> ownedByClient(new EchoInfluence());
  ownedByClient->SetLinkedCharacterId(clientFigure);
  // On the server this is the group of the client's hero, which peer 5 runs, so messages for its
  // influences are taken from 5.
  influences->GetGroup(server.HeroOf(Id(5)))->AddInfluence(ownedByClient.Get(), 1);
  Vyr::StrongRef<EchoInfluence> global(new EchoInfluence());
  global->SetLinkedCharacterId(0);
  // The global group belongs to no figure, which the character id 0 expresses, and the server runs
  // it. A message for it from the client must be refused.
  influences->GetGlobalGroup()->AddInfluence(global.Get(), 1);
  server.battle->Update(0);

  client.battle->BroadcastInfluenceMessage(clientFigure, ownedByClient->GetInstanceId(), {1});
  client.battle->BroadcastInfluenceMessage(0, global->GetInstanceId(), {2});
  // The type, four bytes of character id, four bytes of influence id, then the payload. The
  // expected bytes hold just the lowest byte of each id, so both ids must stay below 256 in this
  // test.
  EXPECT_EQ(client.Pool().SentOfType(6)[0].bytes,
            (Bytes{6, static_cast<uint8_t>(clientFigure), 0, 0, 0, static_cast<uint8_t>(ownedByClient->GetInstanceId()),
                   0, 0, 0, 1}));
  Relay();
  server.battle->Update(0);
  EXPECT_EQ(ownedByClient->heard, (std::vector<uint8_t>{1}));
  EXPECT_TRUE(global->heard.empty());
  EXPECT_TRUE(log->Contains("DskBattleControllerMulti::ProcessInfluenceInstance -> influence " +
                            std::to_string(global->GetInstanceId()) + " of character 0 from 5, who does not run it"));
}

TEST_F(CoopControllerTest, ExponentiationSendsItsCopiesToThePeersInTheFrameAfterTheyAreMade) {
  AddParty({Id(3), Id(5)});
  InstallArenas();
  for (auto& peer : peers) Record(*peer);
  PeerBattle& client = *peers[1];
  // The influence makes copies of one particular card, so a card manager that knows this card has
  // to exist before Activate is called.
  Vyr::StrongRef<DskCardManager> cards(new DskCardManager("Cards"));
  auto* group = new DskCardGroup("cards");
  cards->InsertObject(group, DskCardManager::GROUPS, 1);
  group->InsertObject(new DskCardClass(DskExponentiationInfluence::kCopiedCard), DskCardGroup::CARDS, 1);
  Vyr::StrongRef<DskInfluenceClass> power(new DskInfluenceClass("power"));
  power->SetInfluenceInstanceClassName("DskExponentiationInfluence");
  // The counter decides the number of copies, and the test expects two below.
  power->defaultCounter = 2;
  DskCharacterObj* figure = client.FigureOf(Id(5));
  Vyr::StrongRef<DskExponentiationInfluence> exponent(
      Vyr::Cast<DskExponentiationInfluence>(
          static_cast<Vyr::Object*>(DskInfluenceInstanceBase::Create(power.Get(), figure->id))));
  // Create hands over a reference of its own and the StrongRef has taken another. Giving the first
  // one back leaves the StrongRef as the holder on this side.
  exponent->Release();
  ASSERT_TRUE(exponent);
  auto* includeOwner = power->FindParam<ParamObjectBool>("IncludeOwner");
  ASSERT_NE(includeOwner, nullptr);
  includeOwner->value = true;
  client.battle->GetInfluenceController()->PushInfluence(exponent.Get(), client.HeroOf(Id(5)), 1);
  client.battle->Update(0);
  // Adding the influence sends nothing of this type, so the message found later can only come from
  // the activation.
  EXPECT_TRUE(client.Pool().SentOfType(6).empty());

  DskCardContext context;
  context.dungeon = client.arena.Get();
  context.character = figure;
  exponent->Activate(context);
  ASSERT_EQ(exponent->GetCardIds().size(), 2u);
  // Two frames are run, yet one message is expected: the copies must go out by the second frame
  // and must not be sent twice.
  client.battle->Update(0);
  client.battle->Update(0);
  // One message, addressed to the influence, carrying the copies' ids.
  Message expected(6);
  // The payload is the number of copies followed by their ids. The type, two ids, the count and
  // two copies make 1 + 5 * 4 = 21 bytes.
  expected.U32(figure->id).U32(exponent->GetInstanceId()).U32(2);
  for (uint32_t id : exponent->GetCardIds()) expected.U32(id);
  ASSERT_EQ(client.Pool().SentOfType(6).size(), 1u);
  EXPECT_EQ(client.Pool().SentOfType(6)[0].bytes, expected.bytes);
}

// A fallen hero's party is told what a fall means, while someone still fights.
TEST_F(CoopControllerTest, AHeroFallingWhileATeammateStandsQueuesTheDeathTutorial) {
  struct Case {
    const char* what;
    std::vector<Vyr::VariantId> fallen;
    std::set<std::string> seen;
    // Whether the tutorial is expected in the queue after the fall. It takes both a hero still
    // standing and a tutorial not yet seen.
    bool queued;
  };
  const Case cases[] = {
      {"a teammate still stands", {Id(3)}, {}, true},
      {"the last hero falls", {Id(3), Id(5)}, {}, false},
      {"a fall already explained", {Id(3)}, {"death_multi"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives each case a fresh fixture. The calls stay paired: this TearDown closes the SetUp that
    // gtest or the previous case ran, and gtest's own TearDown closes the last SetUp.
    TearDown();
    SetUp();
    AddParty({Id(3), Id(5)});
    InstallArenas();
    for (auto& peer : peers) Record(*peer);
    PeerBattle& peer = *peers[0];
    BattleTest::BattleTutorials tutorials({"death_multi"});
    Vyr::StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
    tutorials.Seen() = c.seen;
    // The figures are marked dead before the event is processed, since the handler has to find out
    // from them whether anyone still stands.
    for (const Vyr::VariantId& player : c.fallen) peer.FigureOf(player)->state = DskCharacterObj::kStateDead;
    // The event names hero 3 in each case; the cases differ in who else has fallen and in what was
    // seen before.
    DskEventCharacterDied died(peer.hero.Get(), 0);
    peer.battle->ProcessEvent(&died);
    EXPECT_EQ(BattleTest::BattleTutorials::QueuedFull(*common),
              c.queued ? std::vector<std::string>{"death_multi"} : std::vector<std::string>{});
  }
}

// The common screen's view of what the connection check tells it.
class QualityRecorder : public Vyr::Object, public IDskCommonGUI {
 public:
  QualityRecorder() : Vyr::Object("common screen") {}
  Vyr::Object* GetScreen() override { return this; }
  const Vyr::Class* GetScreenClass() override { return nullptr; }
  int32_t BottomBarSlotOf(DskCharacterInstanceBase*) override { return -1; }
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // Kinds are told apart by address, not by value. Other events are answered the same way but
    // leave no entry.
    if (event->kind == &DskEventConnectionQuality::kKind) {
      auto* quality = static_cast<DskEventConnectionQuality*>(event);
      auto* remote = Vyr::Cast<DskCharacterInstanceMulti>(quality->instance);
      const std::optional<Vyr::VariantId> player = remote ? remote->GetPlayerId() : std::nullopt;
      // An instance that is no co-op hero, or has no player id, is recorded as player 0, which
      // none of the expected entries contains.
      heard.push_back({now, player ? player->GetNumber() : 0, quality->quality});
    }
    return 1;
  }
  struct Heard {
    float at;
    uint64_t player;
    uint8_t quality;
    bool operator==(const Heard&) const = default;
  };
  // Set by the test before each frame, so an entry carries the frame time that has passed when the
  // report came.
  float now = 0;
  std::vector<Heard> heard;
};

// Each teammate's link is reported to the common screen first after 10 s of frame time, then every 2 s;
// a teammate no longer connected is left out, and the battle's time scale does not stretch the wait.
TEST_F(CoopControllerTest, TheConnectionCheckIsSilentFor10SecondsThenReportsEvery2) {
  AddParty({Id(3), Id(5), Id(7)});
  InstallArenas();
  for (auto& peer : peers) Record(*peer);
  PeerBattle& peer = *peers[0];
  // At half speed a wait measured in battle time would give its first report at 20 s instead of
  // 10.
  peer.battle->timeScale = 0.5f;
  Vyr::StrongRef<QualityRecorder> screen(new QualityRecorder);
  // The binding is shared by the whole process and the recorder dies with this test, so the
  // previous screen is kept here and bound again after the loop.
  IDskCommonGUI* bound = GetDskGameEdges().CommonGUI.Get();
  GetDskGameEdges().CommonGUI.Bind(screen.Get());
  using P = Vyr::P2PConnectionPool;
  for (int step = 1; step <= 40; ++step) {
    // Multiples of 0.5 are exact in a float, so the comparisons with 13 and 15 below each hold in
    // precisely one step, 26 and 30.
    screen->now = static_cast<float>(step) * 0.5f;
    // The change falls between the reports at 12 and 14 s. It shows up at 14, as a report carries
    // the quality of its own moment.
    if (screen->now == 13.0f) peer.Pool().quality = P::QUALITY_POOR;
    // Peer 7 leaves between the reports at 14 and 16 s, so the later ones name peer 5 alone.
    if (screen->now == 15.0f) std::erase(peer.Pool().peers, Id(7));
    peer.battle->Update(0.5f);
  }
  GetDskGameEdges().CommonGUI.Bind(bound);
  using H = QualityRecorder::Heard;
  // Forty steps make 20 s with six reports: three with two teammates and three with one, nine
  // entries in all.
  const std::vector<H> expected = {
      {10, 5, P::QUALITY_GOOD}, {10, 7, P::QUALITY_GOOD}, {12, 5, P::QUALITY_GOOD}, {12, 7, P::QUALITY_GOOD},
      {14, 5, P::QUALITY_POOR}, {14, 7, P::QUALITY_POOR}, {16, 5, P::QUALITY_POOR}, {18, 5, P::QUALITY_POOR},
      {20, 5, P::QUALITY_POOR},
  };
  EXPECT_EQ(screen->heard, expected);
}

}  // namespace
}  // namespace CoopTest
