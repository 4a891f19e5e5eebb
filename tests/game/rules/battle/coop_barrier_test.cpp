// The barrier where the co-op battle's peers wait for each other, between peers on recording pools.
#include <gtest/gtest.h>

#include "game/rules/coop_net/battle_barrier.h"
#include "tests/game/rules/battle/coop_fixture.h"

namespace CoopTest {
namespace {

// A state that waits at one barrier and hands it the barrier messages.
class BarrierState : public DskBattleState {
 public:
  BarrierState(float timeout, int32_t id) : barrier(timeout, id) {}
  int32_t ProcessMessage(Vyr::MultiplayerMessage* message, DskBattleControllerBase* controller) override {
    if (message->GetBytes()[0] != STATE_MESSAGE_BARRIER) return MESSAGE_NOT_MINE;
    barrier.ProcessMessage(*message, Vyr::Cast<DskBattleControllerMulti>(controller));
    return MESSAGE_HANDLED;
  }
  DskBattleBarrier barrier;
};

class CoopBarrierTest : public CoopFixture {
 protected:
  // Every peer waits at the same barrier.
  void Wait(float timeout, int32_t id) {
    for (auto& peer : peers) {
      barriers.emplace_back(new BarrierState(timeout, id));
      peer->battle->SetState(barriers.back().Get());
    }
  }
  DskBattleBarrier& At(size_t peer) { return barriers[peer]->barrier; }
  int32_t Step(size_t peer, float dt) { return At(peer).Update(peers[peer]->battle.Get(), dt); }
  // The barrier messages a peer sent: (id, subtype) pairs.
  std::vector<std::pair<uint32_t, uint32_t>> BarrierMessages(size_t peer) {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const auto& sent : peers[peer]->Pool().SentOfType(STATE_MESSAGE_BARRIER)) {
      EXPECT_EQ(sent.flags, Vyr::P2P_SEND_NO_NAGLE | Vyr::P2P_SEND_LOOP_BACK);
      EXPECT_EQ(sent.bytes.size(), 9u);
      out.emplace_back(sent.bytes[1] | sent.bytes[2] << 8, sent.bytes[5] | sent.bytes[6] << 8);
    }
    return out;
  }
  std::vector<Vyr::StrongRef<BarrierState>> barriers;
};

TEST_F(CoopBarrierTest, TwoPlayersPassOnceBothReachedItAndTheServerConfirmed) {
  AddParty({Id(3), Id(5)});
  InstallArenas();
  Wait(15.0f, 1);
  EXPECT_EQ(Step(0, 0.1f), DskBattleBarrier::NOT_SENT);
  for (size_t i = 0; i < 2; ++i) At(i).Send(peers[i]->battle.Get());
  EXPECT_TRUE(log->Contains("Barrier 1 - sent"));
  Frame(0);
  // Each has its own loop-back; the teammate's message comes in the next frame.
  EXPECT_EQ(At(0).received.size(), 1u);
  EXPECT_TRUE(log->Contains("Barrier 1 - received (1: self)"));
  EXPECT_EQ(Step(1, 0), DskBattleBarrier::WAITING);
  EXPECT_FALSE(At(1).ready);
  Frame(0);
  EXPECT_TRUE(log->Contains("Barrier 1 - received (2)"));
  // Ready: the time-out clock jumps by a second, and the server confirms once.
  EXPECT_EQ(Step(0, 0), DskBattleBarrier::WAITING);
  EXPECT_TRUE(At(0).ready);
  EXPECT_FLOAT_EQ(At(0).elapsed, 1.0f);
  EXPECT_EQ(Step(0, 0), DskBattleBarrier::WAITING);
  EXPECT_FLOAT_EQ(At(0).elapsed, 1.0f);
  EXPECT_EQ(Step(1, 0), DskBattleBarrier::WAITING);
  EXPECT_EQ(BarrierMessages(0), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 0}, {1, 1}}));
  EXPECT_EQ(BarrierMessages(1), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 0}}));
  // The server's own confirmation loops back at once; the client's comes with the next frame.
  Frame(0);
  EXPECT_TRUE(At(0).confirmed);
  EXPECT_FALSE(At(1).confirmed);
  Frame(0);
  EXPECT_TRUE(log->Contains("Barrier 1 - confirmed"));
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(Step(i, 0), DskBattleBarrier::PASSED);
    // The hero figure carries the passed barrier to the teammates.
    EXPECT_EQ(peers[i]->FigureOf(peers[i]->id)->syncedValue, 1u);
  }
  Frame(0);
  Frame(0);
  EXPECT_EQ(peers[1]->FigureOf(Id(3))->syncedValue, 1u);
}

TEST_F(CoopBarrierTest, ATimedOutPeerFollowsATeammateThatPassedAndFailsOtherwise) {
  AddParty({Id(3), Id(5)});
  InstallArenas();
  Wait(2.0f, 4);
  At(1).Send(peers[1]->battle.Get());
  for (int i = 0; i < 20; ++i) Step(1, 0.25f);
  EXPECT_EQ(Step(1, 0.25f), DskBattleBarrier::TIMED_OUT);
  // The server's figure shows it passed barrier 4 (and only that one counts).
  peers[1]->FigureOf(Id(3))->syncedValue = 3;
  EXPECT_EQ(Step(1, 0.25f), DskBattleBarrier::TIMED_OUT);
  peers[1]->FigureOf(Id(3))->syncedValue = 4;
  EXPECT_EQ(Step(1, 0.25f), DskBattleBarrier::PASSED);
}

TEST_F(CoopBarrierTest, ADisconnectDecisionFreezesTheClockAndTheResends) {
  AddParty({Id(3), Id(5)});
  Wait(15.0f, 2);
  At(1).Send(peers[1]->battle.Get());
  EXPECT_EQ(Step(1, 0.6f), DskBattleBarrier::WAITING);
  peers[1]->battle->disconnectDecisionPending = true;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Step(1, 0.6f), DskBattleBarrier::WAITING);
  EXPECT_FLOAT_EQ(At(1).elapsed, 0.6f);
  EXPECT_FLOAT_EQ(At(1).resendTimer, 0.6f);
  EXPECT_EQ(BarrierMessages(1).size(), 1u);
  peers[1]->battle->disconnectDecisionPending = false;
  Step(1, 0.6f);
  // More than a second since the last send: sent again.
  EXPECT_EQ(BarrierMessages(1), (std::vector<std::pair<uint32_t, uint32_t>>{{2, 0}, {2, 0}}));
  EXPECT_FLOAT_EQ(At(1).resendTimer, 0.0f);
}

TEST_F(CoopBarrierTest, MessagesOfAnotherBarrierOrAnotherSubtypeAndConfirmationsFromClientsChangeNothing) {
  AddParty({Id(3), Id(5), Id(9)});
  Wait(15.0f, 3);
  DskBattleControllerMulti* battle = peers[2]->battle.Get();
  auto deliver = [&](uint32_t id, uint32_t subtype, uint64_t sender) {
    std::vector<uint8_t> bytes{STATE_MESSAGE_BARRIER};
    for (uint32_t v : {id, subtype})
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    peers[2]->Pool().Deliver(bytes, Id(sender));
  };
  deliver(2, 0, 3);
  deliver(2, 1, 3);
  deliver(3, 1, 5);
  deliver(3, 7, 3);
  deliver(7, 1, 5);
  battle->Update(0);
  EXPECT_TRUE(At(2).received.empty());
  EXPECT_FALSE(At(2).confirmed);
  EXPECT_TRUE(log->Contains("Barrier 3 - confirmation from 5, who is not the server, refused"));
  EXPECT_TRUE(log->Contains("Barrier 7 - confirmation from 5, who is not the server, refused"))
      << "a barrier not reached yet";
  EXPECT_TRUE(log->Contains("Barrier 3 - invalid message subtype (7)"));
  deliver(3, 0, 5);
  deliver(3, 0, 5);
  deliver(3, 1, 3);
  battle->Update(0);
  EXPECT_EQ(At(2).received.size(), 1u);
  EXPECT_TRUE(At(2).confirmed);
}

}  // namespace
}  // namespace CoopTest
