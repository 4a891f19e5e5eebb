// The co-op appear state on recording pools: its two barriers, the monsters' schedule that only the
// server makes and sends, and the heroes each peer makes appear.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "game/rules/coop_net/appear_battle_state_multi.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/coop_net/artifact_convert_battle_state_base.h"
#include "game/rules/coop_net/artifact_convert_battle_state_multi.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/board/character_appear_controller.h"
#include "game/rules/monsters/monster_appear_controller.h"
#include "tests/game/rules/battle/coop_fixture.h"

namespace CoopTest {
namespace {

// Drives the co-op appear state of a single peer by hand, playing the missing teammate with
// barrier and schedule messages delivered to that peer's pool. A run enters the state, meets at
// barrier 5, plays the monster and hero steps, meets at barrier 6 and goes on to the artifact
// state. Peer 3 is the server and peers[0], peer 5 is the client and peers[1]. Time passes only
// through the seconds given to Update, so an update of 0 handles messages without moving a timer.
class CoopAppearTest : public CoopFixture {
 protected:
  static void DeliverBarrier(PeerBattle& peer, uint32_t id, uint32_t subtype, const Vyr::VariantId& from) {
    // A type byte, then the id and the subtype with their lowest byte first: barrier 5 with
    // subtype 0 is the type byte, 5 and seven zeros.
    std::vector<uint8_t> bytes{STATE_MESSAGE_BARRIER};
    for (uint32_t v : {id, subtype})
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    peer.Pool().Deliver(bytes, from);
  }
  static std::vector<uint8_t> Schedule(float seconds) {
    std::vector<uint8_t> bytes{STATE_MESSAGE_APPEAR_SCHEDULE, 0, 0, 0, 0};
    // The seconds are copied as the float's raw bytes behind the type byte, the same place the
    // server test reads them from.
    std::memcpy(&bytes[1], &seconds, 4);
    return bytes;
  }
  // The peer meets its teammate (peer 3 the server, 5 the client) at the barrier.
  void Meet(PeerBattle& peer, uint32_t id) {
    const Vyr::VariantId other = peer.id == Id(3) ? Id(5) : Id(3);
    DeliverBarrier(peer, id, 0, other);
    // A client needs two messages from the server, subtype 0 and then subtype 1; the server gets
    // just subtype 0 from its client.
    if (other == Id(3)) DeliverBarrier(peer, id, 1, Id(3));
    for (int i = 0; i < 3; ++i) peer.battle->Update(0);
  }
  DskAppearBattleStateMulti* Appear(PeerBattle& peer) {
    // Gives null once the battle has moved to another state, which the loops below use as their
    // stop condition.
    return Vyr::Cast<DskAppearBattleStateMulti>(peer.battle->GetState());
  }
  void Enter(PeerBattle& peer) {
    // The list keeps the state referenced, since SetState is handed a bare pointer.
    states.emplace_back(new DskAppearBattleStateMulti());
    peer.battle->SetState(states.back().Get());
  }
};

TEST_F(CoopAppearTest, AClientWaitsForTheServersScheduleAndBothMeetBeforeAndAfter) {
  AddParty({Id(3), Id(5)});
  InstallArenas();
  PeerBattle& client = *peers[1];
  Enter(client);
  DskAppearBattleStateMulti* appear = Appear(client);
  ASSERT_EQ(appear->GetBarrier()->id, 5);
  EXPECT_FLOAT_EQ(appear->GetBarrier()->timeout, 5.0f);
  // Nothing moves before the opening barrier has passed.
  for (int i = 0; i < 10; ++i) client.battle->Update(0.25f);
  EXPECT_EQ(appear->appearStep, 0);
  EXPECT_TRUE(appear->opening.sent);
  Meet(client, 5);
  EXPECT_TRUE(appear->opening.passed);
  EXPECT_EQ(appear->GetBarrier()->id, 6);
  EXPECT_FLOAT_EQ(appear->GetBarrier()->timeout, 15.0f);
  for (int i = 0; i < 5; ++i) client.battle->Update(0.25f);
  EXPECT_EQ(appear->appearStep, 1);
  // Ten more seconds do not take the client past step 1: without a schedule it has no length for
  // the monsters' step and does not make one up.
  for (int i = 0; i < 40; ++i) client.battle->Update(0.25f);
  EXPECT_EQ(appear->appearStep, 1);
  EXPECT_TRUE(appear->waitingForSchedule);
  // Only the server's schedule counts, and only a number.
  client.Pool().Deliver(Schedule(0.5f), Id(5));
  client.Pool().Deliver(Schedule(std::numeric_limits<float>::infinity()), Id(3));
  client.battle->Update(0);
  EXPECT_TRUE(appear->waitingForSchedule);
  EXPECT_TRUE(log->Contains("message of type 14 from 5, who is not the server"));
  EXPECT_TRUE(log->Contains("DskAppearBattleStateMulti::ProcessMessage -> appear schedule cut short or not a number"));
  client.Pool().Deliver(Schedule(0.5f), Id(3));
  client.battle->Update(0);
  EXPECT_FALSE(appear->waitingForSchedule);
  EXPECT_FLOAT_EQ(appear->stepTimer, 0.5f);
  // Uses up exactly the half second that was scheduled, which moves the state on to the heroes'
  // step.
  client.battle->Update(0.5f);
  EXPECT_EQ(appear->appearStep, 2);
  // The client's own hero alone appears, 400 ms after the clock per its figure's id.
  DskCharacterObj* own = client.FigureOf(Id(5));
  ASSERT_EQ(own->queuedControllers.size(), 1u);
  EXPECT_TRUE(Vyr::Cast<DskCharacterAppearController>(own->queuedControllers[0].Get()));
  EXPECT_EQ(own->queuedControllers[0]->startTime, client.arena->battleClock + 400 * own->id);
  EXPECT_TRUE(client.FigureOf(Id(3))->queuedControllers.empty());
  // The heroes' step lasts 0.4 seconds for each of the two heroes less half a second, so 0.3
  // seconds.
  EXPECT_FLOAT_EQ(appear->stepTimer, 0.4f * 2 - 0.5f);
  // A late schedule waits for a state that takes it.
  client.Pool().Deliver(Schedule(0.5f), Id(3));
  client.battle->Update(0);
  EXPECT_EQ(client.battle->GetDeferredMessageCount(), 1u);
  for (int i = 0; i < 20; ++i) client.battle->Update(0.25f);
  EXPECT_TRUE(appear->finished);
  EXPECT_TRUE(appear->closing.sent);
  Meet(client, 6);
  EXPECT_TRUE(appear->closing.passed);
  EXPECT_TRUE(Vyr::Cast<DskArtifactConvertBattleStateMulti>(client.battle->GetState()));
}

// A teammate that never comes to a barrier ends the battle with code 200, at the opening barrier and
// at the closing one.
TEST_F(CoopAppearTest, ABarrierTheTeammateNeverReachesEndsTheBattleWith200) {
  for (bool closing : {false, true}) {
    SCOPED_TRACE(closing ? "closing barrier" : "opening barrier");
    // Each round needs a fresh battle. One teardown and one setup inside the loop keep the pair
    // balanced with the calls the test framework makes around the test.
    TearDown();
    SetUp();
    AddParty({Id(3), Id(5)});
    InstallArenas();
    // Fetched after the setup, since a reference taken in the round before would point at a peer
    // that is gone.
    PeerBattle& client = *peers[1];
    Enter(client);
    if (closing) {
      Meet(client, 5);
      client.Pool().Deliver(Schedule(0.5f), Id(3));
      // Runs on until the client has announced itself at the closing barrier; the limit of 200
      // keeps a stuck state from hanging the test.
      for (int i = 0; i < 200 && Appear(client) && !Appear(client)->closing.sent; ++i) client.battle->Update(0.25f);
      ASSERT_NE(Appear(client), nullptr);
      ASSERT_TRUE(Appear(client)->closing.sent);
    }
    // Emptied here, so the timeout message checked below must come from the barrier under test.
    log->Clear();
    // Up to 50 seconds, well past both the 5 second and the 15 second timeout.
    for (int i = 0; i < 200 && Appear(client); ++i) client.battle->Update(0.25f);
    auto* end = Vyr::Cast<DskEndBattleState>(client.battle->GetState());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->kind, END_ERROR);
    EXPECT_EQ(end->errorCode, 200);
    EXPECT_TRUE(log->Contains("DskAppearBattleStateMulti::RunStage -> Timeouted"));
  }
}

TEST_F(CoopAppearTest, TheServerSchedulesTheMonstersAndItsOwnScheduleComesBackToIt) {
  AddParty({Id(3), Id(5)});
  InstallArenas();
  PeerBattle& server = *peers[0];
  DskMonsterClass* rat = AddMonsterClass("rat");
  DskMonsterObj* monster = PlaceMonster(server, rat, {700, 700});
  Enter(server);
  DskAppearBattleStateMulti* appear = Appear(server);
  server.battle->Update(0);
  Meet(server, 5);
  ASSERT_TRUE(appear->opening.passed);
  for (int i = 0; i < 5 && appear->appearStep < 2; ++i) server.battle->Update(0.25f);
  // One monster: the schedule takes the appearance's length less half a second.
  const auto schedules = server.Pool().SentOfType(STATE_MESSAGE_APPEAR_SCHEDULE);
  ASSERT_EQ(schedules.size(), 1u);
  // With the loop-back flag the server receives its own schedule, so it leaves the wait by the
  // same message as a client does.
  EXPECT_EQ(schedules[0].flags, Vyr::P2P_SEND_LOOP_BACK);
  float sent = 0;
  std::memcpy(&sent, &schedules[0].bytes[1], 4);
  const float duration = static_cast<float>(DskMonsterAppearController().GetDuration()) / 1000.0f;
  // The controller gives its length in milliseconds, so it is divided by 1000 before the half
  // second comes off.
  EXPECT_FLOAT_EQ(sent, duration - 0.5f);
  EXPECT_FALSE(appear->waitingForSchedule);
  ASSERT_FALSE(monster->queuedControllers.empty());
  EXPECT_TRUE(Vyr::Cast<DskMonsterAppearController>(monster->queuedControllers.back().Get()));
}

TEST_F(CoopAppearTest, LeavingTheAppearanceMakesTheHeroesOfThisPeerThatHaveNotAppearedAppear) {
  AddParty({Id(3), Id(5)});
  InstallArenas();
  PeerBattle& client = *peers[1];
  Enter(client);
  // No update has run since entering, so the opening barrier has not passed and the hero step has
  // queued nothing. STATE_NONE marks the figures as not having appeared yet.
  for (DskCharacterObj* figure : client.arena->GetCharacters()) figure->state = DskCharacterObj::STATE_NONE;
  Record(client);
  DskCharacterObj* own = client.FigureOf(Id(5));
  ASSERT_EQ(own->queuedControllers.size(), 1u);
  EXPECT_TRUE(Vyr::Cast<DskCharacterAppearController>(own->queuedControllers[0].Get()));
  // The teammate's figure has not appeared here either, but it is left to the peer that owns it.
  EXPECT_TRUE(client.FigureOf(Id(3))->queuedControllers.empty());
}

}  // namespace
}  // namespace CoopTest
