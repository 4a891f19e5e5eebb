// A co-op battle ended for real, through the end state its end-game controller or a lost peer leads to, and the
// screen the party goes to after it: a won battle of a hero that stayed in the party and one ended by an error come
// back to the co-op party screen on the party's connection, which hears that the party left the dungeon; a lost one
// ends the run on the run summary.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/dungeon_logic_obj.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/coop_net/coop_battle_events.h"
#include "game/rules/coop_net/end_game_controller.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/coop_screens/game_lobby_gui_multi.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/run/enter_location_event.h"
#include "game/rules/run/stayed_in_party_event.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "launcher/app/app.h"
#include "tests/game/rules/battle/coop_fixture.h"

namespace CoopTest {
namespace {

// Keeps the arena busy until it is let go, so that the end waits for the board.
class BusyAction : public DskDungeonLogicObj {
 public:
  bool IsFinished(DskDungeon*) override { return done; }
  bool IsBusy() override { return !done; }
  bool done = false;
};

class CoopBattleReturnTest : public CoopFixture {
 protected:
  void SetUp() override {
    CoopFixture::SetUp();
    if (HasFatalFailure()) return;
    app = new OrvApp("Duskvane");
    Vyr::Root::Get()->InsertObject(app.Get());
    navigator = new DskGUINavigator("GUI Navigator");
    AddParty({Id(3), Id(5)});
    InstallArenas();
    for (auto& peer : peers) {
      Record(*peer);
      // The party's connection holds its local hero and is in the dungeon while the battle runs.
      peer->connection->InsertObject(peer->hero.Get(), DskLobbyConnection::LOCAL_INSTANCE, 1);
      peer->connection->inDungeon = true;
    }
    // The battle was entered through the navigator.
    Vyr::StrongRef<DskGUIScreenTransition> go(
        new DskGUIScreenTransition(navigator->GetCurrentScreen(), SCREEN_BATTLE_MULTI));
    navigator->QueueTransition(go.Get());
    navigator->Update(0.0f);
    ASSERT_EQ(navigator->GetCurrentScreen(), SCREEN_BATTLE_MULTI);
  }
  void TearDown() override {
    if (app) {
      std::vector<Vyr::Object*> objects;
      app->EnumObjects(Vyr::App::ACTIVE_LAYERS, objects);
      for (Vyr::Object* object : objects) app->RemoveObject(object);
      app->DetachFromParents();
      app.Reset();
    }
    navigator.Reset();
    for (auto& peer : peers) peer->connection->RemoveAllGroups(true);
    CoopFixture::TearDown();
  }
  PeerBattle& Server() { return *peers[0]; }
  DskEndBattleState* EndStateOf(PeerBattle& peer) { return Vyr::Cast<DskEndBattleState>(peer.battle->GetState()); }
  // The battle frames until the server's battle stands in its end state, then the navigator's fades.
  void RunToTheEnd(const std::function<void()>& end) {
    Vyr::StrongRef<BusyAction> busy(new BusyAction());
    Server().arena->AddLogicObject(busy.Get(), false);
    end();
    busy->done = true;
    ASSERT_TRUE(RunUntil([&] { return EndStateOf(Server()) != nullptr; }, 40));
    for (float t = 0; t < 3.0f; t += 0.1f) navigator->Update(0.1f);
  }
  template <class T>
  std::vector<T*> Shown() {
    std::vector<Vyr::Object*> objects;
    app->EnumObjects(Vyr::App::ACTIVE_LAYERS, objects);
    std::vector<T*> found;
    for (Vyr::Object* object : objects)
      if (T* t = Vyr::Cast<T>(object)) found.push_back(t);
    return found;
  }
  void ExpectBackOnThePartyScreen() {
    PeerBattle& server = Server();
    EXPECT_FALSE(server.connection->inDungeon) << "the connection heard the party is back";
    const std::vector<DskGameLobbyGUIMulti*> screens = Shown<DskGameLobbyGUIMulti>();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]->GetConnection(), server.connection.Get());
    EXPECT_EQ(screens[0]->GetHero(), server.hero.Get());
    EXPECT_EQ(screens[0]->GetMode(), DskBattleControllerMulti::kCoopMode);
    EXPECT_EQ(server.hero->GetLastEnteredLocation(), std::optional<uint8_t>(DskEnterLocationEvent::LOBBY));
    EXPECT_TRUE(Shown<DskRunSummaryGUI>().empty());
    EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_GAME_LOBBY_MULTI);
    EXPECT_FALSE(log->Contains("no lobby connection for the co-op party"));
  }

  Vyr::StrongRef<OrvApp> app;
  Vyr::StrongRef<DskGUINavigator> navigator;
};

TEST_F(CoopBattleReturnTest, AWonBattleOfAHeroThatStayedInThePartyComesBackToTheCoopPartyScreen) {
  Server().hero->PushRunEvent(new DskStayedInPartyEvent());
  ASSERT_NO_FATAL_FAILURE(RunToTheEnd([&] {
    DskEventMonsterDied died(Server().arena.Get(), 0);
    Server().battle->ProcessEvent(&died);
  }));
  ASSERT_NE(EndStateOf(Server()), nullptr);
  EXPECT_EQ(EndStateOf(Server())->kind, END_VICTORY);
  ExpectBackOnThePartyScreen();
}

TEST_F(CoopBattleReturnTest, ABattleEndedByALostPeerComesBackToTheCoopPartyScreen) {
  ASSERT_NO_FATAL_FAILURE(RunToTheEnd([&] { Server().battle->OnRemoteDisconnected(Vyr::P2PEventType::ClosedByPeer, Id(5)); }));
  ASSERT_NE(EndStateOf(Server()), nullptr);
  EXPECT_EQ(EndStateOf(Server())->kind, END_ERROR);
  EXPECT_EQ(EndStateOf(Server())->errorCode, BATTLE_ERROR_PEER_LOST);
  ExpectBackOnThePartyScreen();
}

TEST_F(CoopBattleReturnTest, ALostBattleEndsTheRunOnTheRunSummary) {
  ASSERT_NO_FATAL_FAILURE(RunToTheEnd([&] {
    DskEventMonsterDied died(Server().arena.Get(), 0);
    Server().battle->ProcessEvent(&died);
    DskEventCharacterDied fallen(Server().hero.Get(), 0);
    Server().battle->ProcessEvent(&fallen);
  }));
  ASSERT_NE(EndStateOf(Server()), nullptr);
  EXPECT_EQ(EndStateOf(Server())->kind, END_DEFEAT);
  EXPECT_EQ(Shown<DskRunSummaryGUI>().size(), 1u);
  EXPECT_TRUE(Shown<DskGameLobbyGUIMulti>().empty());
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_BATTLE_SUMMARY);
}

// What the common screen, whose bottom bar draws each teammate connected or crossed out, hears of the teammates.
class PresenceRecorder : public Vyr::Object, public IDskCommonGUI {
 public:
  PresenceRecorder() : Vyr::Object("common screen") {}
  Vyr::Object* GetScreen() override { return this; }
  const Vyr::Class* GetScreenClass() override { return nullptr; }
  int32_t BottomBarSlotOf(DskCharacterInstanceBase*) override { return -1; }
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &DskEventRemotePresence::kKind) {
      auto* presence = static_cast<DskEventRemotePresence*>(event);
      auto* remote = Vyr::Cast<DskCharacterInstanceMulti>(presence->instance);
      const std::optional<Vyr::VariantId> player = remote ? remote->GetPlayerId() : std::nullopt;
      heard.emplace_back(player ? player->GetNumber() : 0, presence->present);
    }
    return 1;
  }
  std::vector<std::pair<uint64_t, bool>> heard;
};

// The server wins and closes its links as soon as its own end has run; the guest may hear of the closed link after the
// server's result arrived but before its own end has run. The host is no lost teammate then: once the battle is over,
// the lobby tells the guest's screens whether the host is still in the party.
class HostClosingAfterItsResultTest : public CoopBattleReturnTest {
 protected:
  // What the guest's common screen heard of the host by the guest's end of the battle.
  std::vector<std::pair<uint64_t, bool>> GuestHears(bool hostInTheLobby) {
    PeerBattle& guest = *peers[1];
    EXPECT_EQ(guest.id, Id(5));
    guest.lobby->SetMembers(hostInTheLobby ? std::vector<Vyr::VariantId>{Id(3), Id(5)}
                                           : std::vector<Vyr::VariantId>{Id(5)});
    guest.battle->MarkBattleInitialized();
    // The guest's party holds the host: the battle's end hands the party back to it.
    for (const auto& remote : guest.remotes)
      guest.connection->InsertObject(remote.Get(), DskLobbyConnection::REMOTE_INSTANCES, 1);
    Vyr::StrongRef<PresenceRecorder> screen(new PresenceRecorder);
    IDskCommonGUI* bound = GetDskGameEdges().CommonGUI.Get();
    GetDskGameEdges().CommonGUI.Bind(screen.Get());
    DskEventMonsterDied died(Server().arena.Get(), 0);
    Server().battle->ProcessEvent(&died);
    DskEndGameController* endGame = guest.battle->GetEndGameController();
    EXPECT_NE(endGame, nullptr);
    EXPECT_TRUE(endGame && RunUntil([&] { return endGame->IsResultReceived(); }, 40));
    EXPECT_FALSE(guest.battle->IsFinished()) << "the guest's own end has not run yet";
    guest.battle->OnP2PEvent(Id(3), Vyr::P2PEventType::ClosedByPeer);
    EXPECT_TRUE(RunUntil([&] { return guest.battle->IsFinished(); }, 40));
    GetDskGameEdges().CommonGUI.Bind(bound);
    return screen->heard;
  }
  using Heard = std::vector<std::pair<uint64_t, bool>>;
};

TEST_F(HostClosingAfterItsResultTest, AHostStillInTheLobbyStaysConnected) {
  EXPECT_EQ(GuestHears(true), (Heard{{3, true}}));
}

TEST_F(HostClosingAfterItsResultTest, AHostGoneFromTheLobbyTooIsShownGone) {
  EXPECT_EQ(GuestHears(false), (Heard{{3, false}}));
}

}  // namespace
}  // namespace CoopTest
