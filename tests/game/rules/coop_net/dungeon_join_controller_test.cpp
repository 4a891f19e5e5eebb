// A newcomer who takes a free place while the party fights: the server's player is asked at its own turn, one
// newcomer at a time; a newcomer who leaves gets its place opened again; a replaced hero of the same player is no
// newcomer; the server's call takes every peer to the party screen, and a channel 9 from a client is refused.
#include "game/rules/coop_net/lobby_dungeon_join_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/rules/coop_net/lobby_slots.h"
#include "game/rules/run/run_events.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/rules/run/marker_run_event.h"
#include "game/screens/common/navigator.h"
#include "tests/game/rules/battle/coop_fixture.h"

namespace CoopTest {
namespace {

using Bytes = std::vector<uint8_t>;

class DungeonJoinTest : public CoopFixture {
 protected:
  void SetUp() override {
    CoopFixture::SetUp();
    DskRulesNotices& notices = GetDskRulesNotices();
    notices.DungeonJoin = [this](const DskDungeonJoinNotice& notice) { asked.push_back(notice); };
    notices.DungeonJoinClosed = [this](const DskDungeonJoinClosedNotice& notice) { closed.push_back(notice.ticket); };
    notices.DungeonJoinTakenToParty = [this](const DskDungeonJoinTakenToPartyNotice&) { ++takenToParty; };
  }
  void TearDown() override {
    screens.clear();
    CoopFixture::TearDown();
    GetDskRulesNotices() = savedNotices;
  }
  // The peers with the battle's heroes in the places, the rest closed, and a battle screen each.
  void Start(const std::vector<Vyr::VariantId>& ids) {
    AddParty(ids);
    for (auto& peer : peers) {
      Record(*peer);
      DskLobbySlots& slots = peer->connection->GetSlots();
      for (int i = 0; i < DskLobbySlots::kCount; ++i) {
        slots.slots[i].state = SLOT_CLOSED;
        slots.slots[i].instance.Reset();
      }
      slots.slots[0] = {SLOT_OCCUPIED, false, peer->hero.Get()};
      for (size_t i = 0; i < peer->remotes.size(); ++i)
        slots.slots[i + 1] = {SLOT_OCCUPIED, false, peer->remotes[i].Get()};
      screens.emplace_back(new DskBattleGUI("Battle"));
      peer->battle->AttachScreen(screens.back().Get());
      peer->battle->InsertChannelController(
          new DskLobbyDungeonJoinController(peer->battle.Get(), peer->connection.Get()));
    }
  }
  static DskLobbyDungeonJoinController* Of(PeerBattle& peer) {
    return Vyr::Cast<DskLobbyDungeonJoinController>(
        peer.battle->FindChannelController(DskLobbyDungeonJoinController::kChannel));
  }
  static DskBattleGUI* Screen(PeerBattle& peer) { return Vyr::Cast<DskBattleGUI>(peer.battle->GetScreen()); }
  // A stranger's hero takes the place.
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> Arrive(PeerBattle& peer, int index, uint64_t player) {
    Vyr::StrongRef<DskCharacterInstanceMultiRemote> hero(
        DskCharacterInstanceMultiRemote::CreateForPlayer(Id(player)));
    hero->SetUsername("player " + std::to_string(player));
    peer.connection->GetSlots().slots[index] = {SLOT_OCCUPIED, false, hero.Get()};
    return hero;
  }
  static void Leave(PeerBattle& peer, int index) {
    peer.connection->GetSlots().slots[index] = {SLOT_CLOSED, false, {}};
  }
  static void Update(PeerBattle& peer) { Of(peer)->Update(0); }
  static bool Answer(PeerBattle& peer, bool letIn) {
    return DskAnswers::Give(Of(peer)->GetQuestion(), DskDungeonJoinAnswer{.letIn = letIn});
  }
  // The last notice the question of the server's controller posted, checked to be its own.
  DskDungeonJoinNotice LastAsked(PeerBattle& peer) {
    EXPECT_FALSE(asked.empty());
    if (asked.empty()) return {};
    EXPECT_EQ(asked.back().ticket, Of(peer)->GetQuestion());
    return asked.back();
  }

  const DskRulesNotices savedNotices = GetDskRulesNotices();
  std::vector<DskDungeonJoinNotice> asked;
  std::vector<DskNoticeTicket> closed;
  int takenToParty = 0;
  std::vector<Vyr::StrongRef<DskBattleGUI>> screens;
};

TEST_F(DungeonJoinTest, TwoNewcomersAreAskedAboutOneAfterTheOther) {
  Start({Id(3)});
  PeerBattle& server = *peers[0];
  Screen(server)->turnActive = true;
  auto first = Arrive(server, 1, 21);
  auto second = Arrive(server, 2, 22);
  Update(server);
  DskLobbyDungeonJoinController* controller = Of(server);
  ASSERT_EQ(asked.size(), 1u);
  const DskDungeonJoinNotice question = LastAsked(server);
  ASSERT_NE(question.ticket, 0u);
  EXPECT_TRUE(question.joiner == first.Get() || question.joiner == second.Get());
  EXPECT_FALSE(question.joinerLeft);
  EXPECT_EQ(controller->GetAsked(), question.joiner);
  ASSERT_EQ(controller->GetWaiting().size(), 1u);
  EXPECT_NE(controller->GetWaiting().front().Get(), question.joiner);
  EXPECT_TRUE(Answer(server, false));
  EXPECT_EQ(closed, std::vector<DskNoticeTicket>{question.ticket});
  EXPECT_EQ(controller->GetQuestion(), 0u);
  EXPECT_FALSE(DskAnswers::Give(question.ticket, DskDungeonJoinAnswer{.letIn = true})) << "a late answer";
  EXPECT_EQ(controller->GetLeaveTransition(), nullptr);
  Update(server);
  ASSERT_EQ(asked.size(), 2u);
  const DskDungeonJoinNotice next = LastAsked(server);
  EXPECT_NE(next.ticket, question.ticket);
  EXPECT_NE(next.joiner, question.joiner);
  EXPECT_TRUE(controller->GetWaiting().empty());
}

TEST_F(DungeonJoinTest, NoQuestionDuringTheMonsterTurnAndALeaverGetsItsPlaceBack) {
  Start({Id(3), Id(5)});
  PeerBattle& server = *peers[0];
  Screen(server)->turnActive = false;
  auto newcomer = Arrive(server, 2, 21);
  Update(server);
  EXPECT_TRUE(asked.empty());
  ASSERT_EQ(Of(server)->GetWaiting().size(), 1u);
  // Asked at the next player turn.
  Screen(server)->turnActive = true;
  Update(server);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(LastAsked(server).joiner, newcomer.Get());
  // Leaving while asked about: the question says so under its ticket and can no longer let anyone in; its
  // dismissal reopens the place.
  const DskNoticeTicket ticket = Of(server)->GetQuestion();
  Leave(server, 2);
  Update(server);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(LastAsked(server).ticket, ticket);
  EXPECT_EQ(LastAsked(server).joiner, newcomer.Get());
  EXPECT_TRUE(LastAsked(server).joinerLeft);
  const size_t sent = server.lobby->sent.size();
  EXPECT_TRUE(Answer(server, true));
  EXPECT_EQ(Of(server)->GetLeaveTransition(), nullptr);
  EXPECT_EQ(Of(server)->GetQuestion(), ticket);
  EXPECT_EQ(server.lobby->sent.size(), sent);
  EXPECT_TRUE(Answer(server, false));
  EXPECT_EQ(server.lobby->sent.size(), sent + 1);
  EXPECT_EQ(closed, std::vector<DskNoticeTicket>{ticket});
  // One who leaves before being asked: out of the queue, its place reopened.
  Screen(server)->turnActive = false;
  Arrive(server, 2, 22);
  Update(server);
  ASSERT_EQ(Of(server)->GetWaiting().size(), 1u);
  Leave(server, 2);
  Update(server);
  EXPECT_TRUE(Of(server)->GetWaiting().empty());
  EXPECT_EQ(server.lobby->sent.size(), sent + 2);
  EXPECT_EQ(asked.size(), 2u);
  // More places to open than closed ones: the rest is logged.
  for (int i = 1; i < DskLobbySlots::kCount; ++i) server.connection->GetSlots().slots[i].state = SLOT_OPEN;
  Of(server)->OpenSlots(1);
  EXPECT_TRUE(log->Contains("DskLobbyDungeonJoinController::OpenSlots - not enough slots to open"));
}

TEST_F(DungeonJoinTest, TheQuestionOfALeaverPassesToTheNextNewcomer) {
  Start({Id(3)});
  PeerBattle& server = *peers[0];
  Screen(server)->turnActive = true;
  auto gone = Arrive(server, 1, 21);
  Update(server);
  const DskNoticeTicket ticket = Of(server)->GetQuestion();
  Leave(server, 1);
  Update(server);
  ASSERT_TRUE(LastAsked(server).joinerLeft);
  EXPECT_EQ(LastAsked(server).joiner, gone.Get());
  // The next one is asked about under the same ticket, its let-in taken again.
  auto next = Arrive(server, 2, 22);
  Update(server);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(LastAsked(server).ticket, ticket);
  EXPECT_EQ(LastAsked(server).joiner, next.Get());
  EXPECT_FALSE(LastAsked(server).joinerLeft);
  EXPECT_TRUE(Of(server)->GetWaiting().empty());
  EXPECT_TRUE(closed.empty());
  EXPECT_TRUE(Answer(server, true));
  EXPECT_NE(Of(server)->GetLeaveTransition(), nullptr);
  EXPECT_EQ(closed, std::vector<DskNoticeTicket>{ticket});
}

TEST_F(DungeonJoinTest, AReplacedHeroOfTheSamePlayerIsNoNewcomer) {
  Start({Id(3), Id(5)});
  PeerBattle& server = *peers[0];
  Screen(server)->turnActive = true;
  // B dropped out of the pool and came back to the lobby with a new hero object.
  std::erase(server.Pool().peers, Id(5));
  Arrive(server, 1, 5);
  const size_t sent = server.lobby->sent.size();
  Update(server);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(Of(server)->GetQuestion(), 0u);
  EXPECT_TRUE(Of(server)->GetWaiting().empty());
  EXPECT_EQ(server.lobby->sent.size(), sent);
}

TEST_F(DungeonJoinTest, TheServersLetInTakesTheClientToThePartyWhereItIsToldWhy) {
  Start({Id(3), Id(5), Id(7)});
  PeerBattle& server = *peers[0];
  PeerBattle& client = *peers[1];
  Screen(server)->turnActive = true;
  Arrive(server, 2, 21);
  // Server has three heroes already: the newcomer takes the place of C, who left the pool.
  std::erase(server.Pool().peers, Id(7));
  Update(server);
  const DskNoticeTicket ticket = Of(server)->GetQuestion();
  ASSERT_NE(ticket, 0u);
  EXPECT_TRUE(Answer(server, true));
  EXPECT_EQ(Of(server)->GetQuestion(), 0u);
  EXPECT_EQ(closed, std::vector<DskNoticeTicket>{ticket});
  ASSERT_NE(Of(server)->GetLeaveTransition(), nullptr);
  // A client's channel 9 is refused; the server's is followed.
  client.Pool().Deliver({DskMultiplayerController::kMessageType, DskLobbyDungeonJoinController::kChannel}, Id(7));
  client.battle->Update(0);
  EXPECT_TRUE(log->Contains("DskLobbyDungeonJoinController::ProcessMessage -> refused from 7, who is not the server"));
  EXPECT_EQ(Of(client)->GetLeaveTransition(), nullptr);
  Relay();
  client.battle->Update(0);
  Vyr::StrongRef<DskGUIScreenTransition> leave(Vyr::Cast<DskGUIScreenTransition>(Of(client)->GetLeaveTransition()));
  ASSERT_NE(leave.Get(), nullptr);
  EXPECT_EQ(leave->to, SCREEN_GAME_LOBBY_MULTI);
  EXPECT_EQ(takenToParty, 0) << "told at the switch, not before";
  leave->onSwitch();
  auto* marker = Vyr::Cast<DskMarkerRunEvent>(client.hero->GetEventLog().back().Get());
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->text, "Lobby join in-battle");
  EXPECT_EQ(takenToParty, 1);
}

}  // namespace
}  // namespace CoopTest
