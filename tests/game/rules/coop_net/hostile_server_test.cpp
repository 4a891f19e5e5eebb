// A hostile server: the peer of the smallest id, whose word a member takes for the battle's rules, sends battle
// messages no honest server sends: states that do not read, counts past their bytes, results of no kind and more
// results than one. Each is refused with a line, and the member's battle goes on, or ends once, as it was told first.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/online/peer_id.h"
#include "engine/storage/vector_file.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/battle/transition_round_battle_state.h"
#include "game/rules/coop_net/disconnect_controller.h"
#include "game/rules/coop_net/end_game_controller.h"
#include "game/rules/coop_net/lobby_reconnect_controller.h"
#include "tests/game/rules/battle/coop_fixture.h"

namespace CoopTest {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes U32(uint32_t value) {
  return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
          static_cast<uint8_t>(value >> 24)};
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}
Bytes Channel(uint8_t channel, const Bytes& payload) {
  return Cat({{DskBattleControllerMulti::MESSAGE_CHANNEL, channel}, payload});
}
Bytes PeerIdBytes(const Vyr::VariantId& id) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::WritePeerId(id, file.Get());
  return file->Bytes();
}

class HostileServerTest : public CoopFixture {
 protected:
  // The server 3 and the member 5 on their arenas, the member's battle past its start with the controllers of
  // channels 0 and 7 besides the others, and a monster on both boards.
  void SetUp() override {
    CoopFixture::SetUp();
    AddParty({Id(3), Id(5)});
    InstallArenas();
    for (auto& peer : peers) Record(*peer);
    PeerBattle& member = Member();
    member.battle->MarkBattleInitialized();
    Vyr::StrongRef<DskDisconnectController> disconnect(new DskDisconnectController(member.battle.Get()));
    member.battle->InsertChannelController(disconnect.Get());
    disconnect->InitPlayers();
    member.battle->InsertChannelController(
        new DskLobbyReconnectController(member.battle.Get(), member.connection.Get()));
    DskMonsterClass* rat = AddMonsterClass("rat");
    PlaceMonster(*peers[0], rat, {700, 700}, kMonster);
    PlaceMonster(member, rat, {700, 700}, kMonster);
  }
  PeerBattle& Member() { return *peers[1]; }
  DskMonsterObj* MembersMonster() { return Vyr::Cast<DskMonsterObj>(Member().arena->GetObjectById(kMonster)); }
  // The server's true state of its monster, as it sends it.
  Bytes MonsterState() {
    auto* monster = Vyr::Cast<DskMonsterObj>(peers[0]->arena->GetObjectById(kMonster));
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    monster->EncodeFullState(file.Get());
    return Cat({{DskBattleControllerMulti::MESSAGE_OBJECT_STATE}, U32(kMonster), file->Bytes()});
  }
  DskEndGameController* EndGame(PeerBattle& peer) {
    return Vyr::Cast<DskEndGameController>(peer.battle->FindChannelController(DskEndGameController::kChannel));
  }
  static int32_t EndOf(PeerBattle& peer) {
    DskBattleState* state = peer.battle->GetState();
    if (auto* transition = Vyr::Cast<DskTransitionRoundBattleState>(state))
      return transition->kind == TRANSITION_VICTORY ? END_VICTORY : END_DEFEAT;
    if (auto* ended = Vyr::Cast<DskEndBattleState>(state)) return ended->kind;
    return -1;
  }
  static constexpr uint32_t kMonster = 200;
};

TEST_F(HostileServerTest, EveryForgedMessageIsRefusedWithItsLineAndTheMembersBattleGoesOn) {
  PeerBattle& member = Member();
  const uint32_t heroFigure = member.FigureOf(Id(5))->id;
  // A true state of the monster with its position, then its visual state, made what no monster has. The position's
  // two numbers and the visual state before them sit at the same place from the state's end in every full state
  // without a preferred intent.
  Bytes nowhere = MonsterState(), unknownState = MonsterState();
  const float nan = std::nanf("");
  std::memcpy(&nowhere[nowhere.size() - 23], &nan, 4);
  std::memcpy(&unknownState[unknownState.size() - 27], U32(0xFFFFu).data(), 4);
  struct Forged {
    const char* what;
    Bytes bytes;
    std::string line;
  };
  const std::vector<Forged> forged = {
      {"monster changes counting past their bytes", Cat({{DskBattleControllerMulti::MESSAGE_MONSTER_UPDATE}, U32(~0u)}),
       "DskBattleControllerMulti::ProcessMessage_MonsterUpdate -> 4294967295 monsters outrun the message"},
      {"monster ids counting past their bytes",
       Cat({{DskBattleControllerMulti::MESSAGE_MONSTER_UPDATE}, U32(0), U32(0x40000000u)}),
       "DskBattleControllerMulti::ProcessMessage_MonsterUpdate -> 1073741824 ids outrun the message"},
      {"a monster state placing it at no number", nowhere,
       "DskMonsterObj::DecodeFullState -> position is not a number, state dropped"},
      {"a monster state of no visual state", unknownState,
       "DskMonsterObj::DecodeFullState -> unknown state 65535, state dropped"},
      {"the member's own hero's state", Cat({{DskBattleControllerMulti::MESSAGE_OBJECT_STATE}, U32(heroFigure), U32(0)}),
       "DskBattleControllerMulti::ProcessObjectState -> state of object " + std::to_string(heroFigure) +
           " from 3, who does not run it"},
      {"influence groups counting past their bytes", Cat({{DskBattleControllerMulti::MESSAGE_INFLUENCES}, U32(1000000)}),
       "DskInfluenceController::DecodeSync -> group count 1000000 beyond the message"},
      {"a clock cut short", Cat({{DskBattleControllerMulti::MESSAGE_CLOCK}, {1, 2}}),
       "DskBattleControllerMulti::ProcessMessage -> clock cut short from 3, dropped"},
      {"an influence instance cut short", Cat({{DskBattleControllerMulti::MESSAGE_INFLUENCE_INSTANCE}, U32(1), {7}}),
       "DskBattleControllerMulti::ProcessMessage -> influence instance cut short from 3, dropped"},
      {"a card trigger of no kind", Cat({{DskBattleControllerMulti::MESSAGE_CARD_TRIGGER}, U32(~0u)}),
       "DskPlayerTurnBattleStateMulti::RemoteCardPlay -> trigger kind 4294967295 from 3 refused"},
      {"a result of no kind", Channel(DskEndGameController::kChannel, {DskEndGameController::SUBTYPE_RESULT, 9}),
       "DskEndGameController::ProcessMessage -> no result from 3, still waiting"},
      {"a result cut short", Channel(DskEndGameController::kChannel, {DskEndGameController::SUBTYPE_RESULT}),
       "DskEndGameController::ProcessMessage -> no result from 3, still waiting"},
      {"a state name longer than its message", Channel(4, Cat({U32(0xFFFFFFF0u), {'S'}})),
       "DskStateSyncController::ProcessMessage -> state name of 3 cut short, read as none"},
      {"monster states counting past their bytes", Channel(3, Cat({{1}, U32(~0u)})),
       "DskMonsterResyncController::ProcessMessage_MonsterFullUpdate -> 4294967295 monsters outrun the message"},
      {"a monster request counting past its bytes", Channel(3, Cat({{0}, U32(~0u)})),
       "DskMonsterResyncController::ProcessMessage_MonstersFullUpdateRequest -> 4294967295 ids outrun the message"},
      {"a card use reply cut short", Channel(6, {1, 1}),
       "DskMultiplayerCardUseController::ProcessReply -> reply cut short from 3"},
      {"an empty card use message", Channel(6, {}), "DskMultiplayerCardUseController::ProcessMessage -> empty message from 3"},
      {"an empty remote config", Channel(8, {}), "DskRemoteConfigController::ProcessMessage -> empty message from 3"},
      {"a disconnect count cut short", Channel(DskDisconnectController::kChannel, {DskDisconnectController::MESSAGE_COUNT}),
       "DskDisconnectController::ProcessMessage -> Count cut short from 3"},
      {"a disconnect message of no kind", Channel(DskDisconnectController::kChannel, {99}),
       "DskDisconnectController::ProcessMessage -> Unknown message 99 from 3"},
      {"a lobby to move to counting past its bytes",
       Channel(DskLobbyReconnectController::kChannel, Cat({PeerIdBytes(Vyr::VariantId(0x0186000000000001ull)), U32(1000)})),
       "Refused from 3: 1000 ids do not fit the message"},
  };
  DskMonsterObj* monster = MembersMonster();
  ASSERT_NE(monster, nullptr);
  Vyr::StrongRef<DskMonsterObj> held(monster);
  monster->hitPoints = 9;
  const float x = monster->x, y = monster->y;
  for (const Forged& attack : forged) {
    SCOPED_TRACE(attack.what);
    log->Clear();
    member.Pool().Deliver(attack.bytes, Id(3));
    member.battle->Update(0.05f);
    EXPECT_TRUE(log->Contains(attack.line));
    EXPECT_FALSE(member.battle->IsFinished());
    EXPECT_EQ(EndGame(member)->state, DskEndGameController::WATCHING);
    EXPECT_EQ(member.arena->GetObjectById(kMonster), monster);
    EXPECT_EQ(monster->hitPoints, 9);
    EXPECT_EQ(monster->x, x);
    EXPECT_EQ(monster->y, y);
  }
  // The monster's true state still reads.
  member.Pool().Deliver(MonsterState(), Id(3));
  member.battle->Update(0.05f);
  EXPECT_NE(monster->hitPoints, 9);
}

// The server's results one after another, the first without the end announced: the member ends its battle once, as
// the first result said; the others, of the battle controller's own kind too, change nothing.
TEST_F(HostileServerTest, TheFirstResultEndsTheMembersBattleOnceAndLaterOnesChangeNothing) {
  PeerBattle& member = Member();
  const uint8_t end = DskEndGameController::kChannel;
  member.Pool().Deliver(Channel(end, {DskEndGameController::SUBTYPE_RESULT, DskEndGameController::RESULT_VICTORY}),
                        Id(3));
  member.Pool().Deliver(Channel(end, {DskEndGameController::SUBTYPE_RESULT, DskEndGameController::RESULT_DEFEAT}),
                        Id(3));
  member.battle->Update(0.05f);
  EXPECT_TRUE(log->Contains("DskEndGameController::ProcessMessage -> result 2 from 3 after the battle's result"));
  for (int i = 0; i < 3; ++i) member.battle->Update(0.05f);
  ASSERT_TRUE(member.battle->IsFinished());
  EXPECT_EQ(EndOf(member), END_VICTORY);
  EXPECT_EQ(member.Pool().disconnectAlls, 1);
  const DskBattleState* ended = member.battle->GetState();
  for (const Bytes& later : {Channel(end, {DskEndGameController::SUBTYPE_ENDING}),
                             Channel(end, {DskEndGameController::SUBTYPE_RESULT, DskEndGameController::RESULT_DEFEAT}),
                             Bytes{DskBattleControllerMulti::MESSAGE_END_GAME, 1}}) {
    member.Pool().Deliver(later, Id(3));
    for (int i = 0; i < 3; ++i) member.battle->Update(0.05f);
  }
  EXPECT_EQ(member.battle->GetState(), ended);
  EXPECT_EQ(EndOf(member), END_VICTORY);
  EXPECT_EQ(EndGame(member)->state, DskEndGameController::DONE);
  EXPECT_EQ(member.Pool().disconnectAlls, 1);
}

// The server's victory, then its link closing before the member's next frame, as a server that leaves right after its
// result does: the battle is over, so no teammate is lost. The member holds no decision phase, whose freeze would keep
// the victory from ever running out, and ends its battle won.
TEST_F(HostileServerTest, AServerLeavingRightAfterItsVictoryLeavesTheMembersBattleToEndWon) {
  PeerBattle& member = Member();
  member.Pool().Deliver(Channel(DskEndGameController::kChannel,
                                {DskEndGameController::SUBTYPE_RESULT, DskEndGameController::RESULT_VICTORY}),
                        Id(3));
  member.battle->Update(0.05f);
  ASSERT_TRUE(EndGame(member)->IsResultReceived());
  EXPECT_TRUE(member.Pool().handler(Id(3), Vyr::P2PEventType::ClosedByPeer));
  DskDisconnectController* disconnect = member.battle->GetDisconnectController();
  ASSERT_NE(disconnect, nullptr);
  EXPECT_FALSE(disconnect->IsDeciding());
  EXPECT_FALSE(member.battle->disconnectDecisionPending);
  // The victory's round transition runs in battle time, then the battle's end.
  for (int i = 0; i < 400 && !Vyr::Cast<DskEndBattleState>(member.battle->GetState()); ++i)
    member.battle->Update(0.05f);
  ASSERT_NE(Vyr::Cast<DskEndBattleState>(member.battle->GetState()), nullptr) << EndOf(member);
  EXPECT_EQ(EndOf(member), END_VICTORY);
}

}  // namespace
}  // namespace CoopTest
