// Connectivity and coming back, on stand-in users of one process: lost connectivity on the co-op screens leads to the
// main menu with the connection-lost box, queued once; the reconnect record the connection keeps; a return from the
// dungeon without the lobby rejoins it through the record, and without a record starts over alone.
#include "game/rules/coop_net/lobby_connection.h"

#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/main_menu_gui.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/coop_screens/connection_lost_transition.h"
#include "game/screens/core/lobby_connection_runner.h"
#include "game/rules/coop_net/lobby_with_id_join.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "launcher/app/app.h"
#include "launcher/core/timed_file.h"
#include "tests/game/rules/coop_net/party_fixture.h"

namespace CoopTest {
namespace {

class LobbyReconnectTest : public PartyFixture {
 protected:
  template <class T>
  T* InApp(OrvApp* app) {
    std::vector<Vyr::Object*> objects;
    app->EnumObjects(Vyr::App::ACTIVE_LAYERS, objects);
    for (Vyr::Object* object : objects)
      if (auto* found = Vyr::Cast<T>(object)) return found;
    return nullptr;
  }
};

TEST_F(LobbyReconnectTest, EachKindOfLostConnectivityOnTheCoopScreensQueuesTheWayBackOnce) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  struct Case {
    const char* label;
    DskScreenId screen;
    bool internet;
    float noSteamSeconds;
    int relay;
    bool lost;
  };
  const Case cases[] = {
      {"all up", SCREEN_GAME_LOBBY_MULTI, true, 0, 100, false},
      {"internet gone", SCREEN_GAME_LOBBY_MULTI, false, 0, 100, true},
      {"platform gone five seconds", SCREEN_GAME_LOBBY_MULTI, true, 5.0f, 100, true},
      {"platform gone a moment", SCREEN_GAME_LOBBY_MULTI, true, 4.9f, 100, false},
      {"relay unavailable", SCREEN_GAME_LOBBY_MULTI, true, 0, -100, true},
      {"on the hero change screen", SCREEN_CHARACTER_CHANGE, false, 0, 100, true},
      {"on another screen", SCREEN_CHARACTER_SELECTION_MULTI, false, 0, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Leave whatever the previous case queued behind.
    navigator.Reset();
    navigator = new DskGUINavigator("GUI Navigator");
    GoToScreen(c.screen);
    internet = c.internet;
    check->noSteamSeconds = c.noSteamSeconds;
    check->relayStatus.m_eAvail = static_cast<Steam::ESteamNetworkingAvailability>(c.relay);
    a.hero->baseStatePending = true;
    for (int i = 0; i < 5; ++i) As(a, [&] { a.connection->Update(0.05f); });
    EXPECT_EQ(navigator->GetQueuedCount(), c.lost ? 1u : 0u) << "queued once, not every frame";
    // Nothing else runs while the way back waits: no state goes out.
    EXPECT_EQ(a.hero->baseStatePending, c.lost);
    internet = true;
    check->noSteamSeconds = 0;
    check->relayStatus.m_eAvail = Steam::k_ESteamNetworkingAvailability_Current;
  }
  // A machine that never saw the internet is not judged by it.
  check->internetSeen = false;
  internet = false;
  navigator.Reset();
  navigator = new DskGUINavigator("GUI Navigator");
  GoToScreen(SCREEN_GAME_LOBBY_MULTI);
  As(a, [&] { a.connection->Update(0.05f); });
  EXPECT_EQ(navigator->GetQueuedCount(), 0u);
}

TEST_F(LobbyReconnectTest, LostConnectivityReachesTheMainMenuWithTheConnectionLostBox) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  Member& b = members[1];
  OrvApp* app = new OrvApp("Duskvane");
  Vyr::Root::Get()->InsertObject(app);
  // The party screen's layer steps the connection.
  ASSERT_NE(DskLobbyConnectionRunner::Show(a.connection.Get()), nullptr);
  internet = false;
  Frame();
  Frame();
  // Connectivity is the process's: both members queue their way back once; the first one runs.
  ASSERT_EQ(navigator->GetQueuedCount(), 2u);
  RunNavigator(1.5f);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_MAIN_MENU);
  EXPECT_EQ(DskLobbyConnectionRunner::Of(a.connection.Get()), nullptr) << "the connection left the screens";
  DskMainMenuGUI* menu = InApp<DskMainMenuGUI>(app);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetName(), "Main Menu");
  EXPECT_TRUE(menu->reconnectionCheck);
  DskMessageBox* box = InApp<DskMessageBox>(app);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetLabel(), "connection_lost_title");
  EXPECT_EQ(box->GetDescription()->GetLabel(), "connection_lost_sdr");
  EXPECT_EQ(reports->details, std::vector<std::string>{"service_lost:unknown"});
  // The connection, let go, tells the party it leaves: B closes its place.
  a.connection.Reset();
  ASSERT_TRUE(FramesUntil([&] { return b.connection->GetRemoteInstances().empty(); }));
  EXPECT_EQ(b.connection->GetSlots().slots[1].state, SLOT_CLOSED);
  EXPECT_TRUE(b.connection->GetSlots().GetReservedIds().empty());
  // Leaving deletes the reconnect record.
  saves->WaitForSaveThread();
  EXPECT_EQ(OrvUtils::ReadTimedFile(DskMultiplayerCheck::kCookieFile), std::nullopt);
}

TEST_F(LobbyReconnectTest, TheLostServiceIsReportedByWhatWentMissing) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  struct Case {
    float noSteam, noInternet;
    int relay;
    const char* detail;
  };
  const Case cases[] = {{5, 5, 100, "service_lost:internet"},
                        {5, 0, 100, "service_lost:steam_backend"},
                        {0, 0, 3, "service_lost:steam_sdr"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detail);
    reports->details.clear();
    check->noSteamSeconds = c.noSteam;
    check->noInternetSeconds = c.noInternet;
    check->relayStatus.m_eAvail = static_cast<Steam::ESteamNetworkingAvailability>(c.relay);
    Vyr::StrongRef<DskGUIScreenTransition> back = DskMakeConnectionLostTransition(check.Get(), a.connection.Get());
    EXPECT_EQ(back->GetFromScreen(), SCREEN_GAME_LOBBY_MULTI);
    EXPECT_EQ(back->GetToScreen(), SCREEN_MAIN_MENU);
    back->onStart();
    EXPECT_EQ(reports->details, std::vector<std::string>{c.detail});
  }
}

TEST_F(LobbyReconnectTest, AReturnFromTheDungeonWithoutTheLobbyRejoinsItThroughTheRecord) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& a = members[0];
  Member& b = members[1];
  const Vyr::VariantId party = a.connection->GetLobby()->GetId();
  ASSERT_TRUE(check->reconnectCookie);
  EXPECT_EQ(check->reconnectCookie->lobbyId, party);
  // In the dungeon B's lobby was lost: left without a leave notice, so A keeps B's place.
  b.connection->inDungeon = true;
  As(b, [&] { b.connection->SetLobby(nullptr); });
  ASSERT_TRUE(FramesUntil([&] { return a.connection->GetRemoteInstances().empty(); }));
  ASSERT_EQ(a.connection->GetSlots().GetReservedIds(), std::vector<Vyr::VariantId>{b.Id()});

  // The record held in memory is gone too, as after a restart: the profile's cookie serves.
  check->reconnectCookie.reset();
  saves->WaitForSaveThread();
  As(b, [&] { b.connection->OnReturnedFromDungeon(); });
  ASSERT_TRUE(check->reconnectCookie);
  EXPECT_EQ(check->reconnectCookie->lobbyId, party);
  EXPECT_FALSE(b.connection->inDungeon);
  EXPECT_NE(Vyr::Cast<DskLobbyWithIDJoin>(b.connection->GetJoin()), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return Settled() && b.connection->GetLobby(); }));
  EXPECT_EQ(b.connection->GetLobby()->GetId(), party);
  // B is back in the place kept for it, and each sees the other again.
  EXPECT_EQ(a.connection->GetSlots().States(),
            (std::vector<uint8_t>{SLOT_OCCUPIED, SLOT_OPEN_FRIENDS_ONLY, SLOT_OCCUPIED}));
  EXPECT_TRUE(a.connection->GetSlots().GetReservedIds().empty());
  EXPECT_EQ(a.connection->FindCharacterInstance(b.Id())->GetCharacterClass()->GetName(), "mage");
  EXPECT_EQ(b.connection->FindCharacterInstance(a.Id())->GetCharacterClass()->GetName(), "knight");
  EXPECT_FALSE(log->Contains("DskLobbyConnection::Reinit"));
}

TEST_F(LobbyReconnectTest, WithoutARecordTheReturnStartsOverAloneAndAStallWritesTheRecordAgain) {
  ASSERT_NO_FATAL_FAILURE(FormParty());
  Member& b = members[1];
  // A stall of a minute or more writes the record again.
  check->reconnectCookie.reset();
  check->lastStepSeconds = 61.0f;
  Frame();
  ASSERT_TRUE(check->reconnectCookie);
  check->lastStepSeconds = 0.05f;

  As(b, [&] { b.connection->SetLobby(nullptr); });
  check->reconnectCookie.reset();
  check->DeleteReconnectCookie();
  saves->WaitForSaveThread();
  As(b, [&] { b.connection->OnReturnedFromDungeon(); });
  EXPECT_TRUE(log->Contains("DskLobbyConnection::Reinit"));
  ASSERT_TRUE(FramesUntil([&] { return b.connection->GetLobby() != nullptr; }));
  EXPECT_TRUE(b.connection->IsLocalOwner());
  EXPECT_TRUE(b.connection->GetRemoteInstances().empty());
}

}  // namespace
}  // namespace CoopTest
