// A newcomer who takes a free place while the party fights: the server's player is asked at its own turn, one
// newcomer at a time; a newcomer who leaves gets its place opened again; a replaced hero of the same player is no
// newcomer; the server's call takes every peer to the party screen, and a channel 9 from a client is refused.
#include "game/coop_net/dungeon_join_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/button.h"
#include "engine/gui/events.h"
#include "engine/gui/text_widget.h"
#include "game/battle_gui/battle/battle_gui.h"
#include "game/coop_net/lobby_slots.h"
#include "game/coop_screens/dungeon_join_frame.h"
#include "game/run/run_events.h"
#include "game/screens/message_box.h"
#include "game/screens/navigator.h"
#include "launcher/app/app.h"
#include "tests/game/battle/coop_fixture.h"

namespace CoopTest {
namespace {

using Bytes = std::vector<uint8_t>;

class DungeonJoinTest : public CoopFixture {
 protected:
  void TearDown() override {
    if (app) {
      app->RemoveAllGroups(true);
      root->RemoveObject(app);
      app = nullptr;
    }
    screens.clear();
    CoopFixture::TearDown();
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
  static void Answer(PeerBattle& peer, const char& tag) {
    Vyr::Event event(&tag, 0, Of(peer)->GetFrame());
    Of(peer)->ProcessEvent(&event);
  }
  void MakeApp() {
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
  }

  std::vector<Vyr::StrongRef<DskBattleGUI>> screens;
  OrvApp* app = nullptr;
};

TEST_F(DungeonJoinTest, TwoNewcomersAreAskedAboutOneAfterTheOther) {
  Start({Id(3)});
  PeerBattle& server = *peers[0];
  Screen(server)->turnActive = true;
  auto first = Arrive(server, 1, 21);
  auto second = Arrive(server, 2, 22);
  Update(server);
  DskLobbyDungeonJoinController* controller = Of(server);
  auto* frame = Vyr::Cast<DskLobbyDungeonJoinFrame>(controller->GetFrame());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetName(), "Dungeon Join");
  const bool firstAsked = frame->GetJoiner() == first.Get() || frame->GetJoiner() == second.Get();
  EXPECT_TRUE(firstAsked);
  DskCharacterInstanceMulti* asked = frame->GetJoiner();
  ASSERT_EQ(controller->GetWaiting().size(), 1u);
  EXPECT_NE(controller->GetWaiting().front().Get(), asked);
  EXPECT_TRUE(frame->GetAcceptButton()->IsEnabled());
  Answer(server, DskDungeonJoinDismissEvent);
  EXPECT_EQ(controller->GetFrame(), nullptr);
  Update(server);
  ASSERT_NE(controller->GetFrame(), nullptr);
  EXPECT_NE(controller->GetFrame()->GetJoiner(), asked);
  EXPECT_TRUE(controller->GetWaiting().empty());
}

TEST_F(DungeonJoinTest, NoQuestionDuringTheMonsterTurnAndALeaverGetsItsPlaceBack) {
  Start({Id(3), Id(5)});
  PeerBattle& server = *peers[0];
  Screen(server)->turnActive = false;
  auto newcomer = Arrive(server, 2, 21);
  Update(server);
  EXPECT_EQ(Of(server)->GetFrame(), nullptr);
  ASSERT_EQ(Of(server)->GetWaiting().size(), 1u);
  // Asked at the next player turn.
  Screen(server)->turnActive = true;
  Update(server);
  ASSERT_NE(Of(server)->GetFrame(), nullptr);
  EXPECT_EQ(Of(server)->GetFrame()->GetJoiner(), newcomer.Get());
  // Leaving while asked about: the frame says so, its accept button goes dark, the dismissal reopens the place.
  Leave(server, 2);
  Update(server);
  auto* frame = Vyr::Cast<DskLobbyDungeonJoinFrame>(Of(server)->GetFrame());
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->HasJoinerLeft());
  EXPECT_FALSE(frame->GetAcceptButton()->IsEnabled());
  Vyr::Event click(&Vyr::GUIEventActivated, DskLobbyDungeonJoinFrame::kAcceptId, nullptr);
  frame->ProcessEvent(&click);
  EXPECT_EQ(Of(server)->GetLeaveTransition(), nullptr);
  const size_t sent = server.lobby->sent.size();
  Answer(server, DskDungeonJoinDismissEvent);
  EXPECT_EQ(server.lobby->sent.size(), sent + 1);
  // One who leaves before being asked: out of the queue, its place reopened.
  Screen(server)->turnActive = false;
  Arrive(server, 2, 22);
  Update(server);
  ASSERT_EQ(Of(server)->GetWaiting().size(), 1u);
  Leave(server, 2);
  Update(server);
  EXPECT_TRUE(Of(server)->GetWaiting().empty());
  EXPECT_EQ(server.lobby->sent.size(), sent + 2);
  // More places to open than closed ones: the rest is logged.
  for (int i = 1; i < DskLobbySlots::kCount; ++i) server.connection->GetSlots().slots[i].state = SLOT_OPEN;
  Of(server)->OpenSlots(1);
  EXPECT_TRUE(log->Contains("DskLobbyDungeonJoinController::OpenSlots - not enough slots to open"));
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
  EXPECT_EQ(Of(server)->GetFrame(), nullptr);
  EXPECT_TRUE(Of(server)->GetWaiting().empty());
  EXPECT_EQ(server.lobby->sent.size(), sent);
}

TEST_F(DungeonJoinTest, TheServersAcceptTakesTheClientToThePartyWithTheNotOwnerBox) {
  MakeApp();
  Start({Id(3), Id(5), Id(7)});
  PeerBattle& server = *peers[0];
  PeerBattle& client = *peers[1];
  Screen(server)->turnActive = true;
  Arrive(server, 2, 21);
  // Server has three heroes already: the newcomer takes the place of C, who left the pool.
  std::erase(server.Pool().peers, Id(7));
  Update(server);
  ASSERT_NE(Of(server)->GetFrame(), nullptr);
  Answer(server, DskDungeonJoinAcceptEvent);
  EXPECT_EQ(Of(server)->GetFrame(), nullptr);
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
  leave->onSwitch();
  auto* marker = Vyr::Cast<DskMarkerRunEvent>(client.hero->GetEventLog().back().Get());
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->text, "Lobby join in-battle");
  std::vector<Vyr::Object*> layers;
  app->EnumObjects(Vyr::App::ACTIVE_LAYERS, layers);
  DskMessageBox* box = nullptr;
  for (Vyr::Object* layer : layers)
    if (auto* found = Vyr::Cast<DskMessageBox>(layer)) box = found;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetLabel(), "player_joined_not_owner_title");
  EXPECT_EQ(box->GetDescription()->GetLabel(), "player_joined_not_owner_desc");
}

}  // namespace
}  // namespace CoopTest
