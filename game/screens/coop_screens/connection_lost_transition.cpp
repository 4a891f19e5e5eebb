/*
 * Builds the screen transition that leads out after a lost connection and sees that a living
 * connection has at most one waiting at a time. DskQueueConnectionLostTransition checks its list
 * and hands the transition to the navigator. The work sits in two callbacks that run later,
 * onStart for the connection and the report, onSwitch for the menu and the box, so they carry
 * their own references instead of relying on the notice.
 */
#include "game/screens/coop_screens/connection_lost_transition.h"

#include <algorithm>
#include <vector>

#include "engine/app/app.h"
#include "engine/gui/gui_button.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/coop_net/multiplayer_check.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/core/lobby_connection_runner.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/services/duskvane_analytics_event.h"
#include "game/screens/town/town.h"
#include "launcher/app/app.h"

namespace {

using ServiceLost = DuskvaneAnalyticsDisconnectEvent::ServiceLost;

// The services a lost-service report names.
enum LostServiceKind : int32_t { UNKNOWN = 0, INTERNET = 1, STEAM_BACKEND = 2, STEAM_SDR = 3 };

// What the check saw missing, as the analytics report names it.
int32_t LostService(const DskMultiplayerCheck* check) {
  if (!check) return UNKNOWN;
  const float lost = DskMultiplayerCheck::kLostAfterSeconds;
  // Internet wins when both have been gone long enough, since Steam cannot be reached without it;
  // Steam alone gives STEAM_BACKEND. The relay is looked at only while Steam itself has not been
  // gone that long.
  if (check->noSteamSeconds >= lost) return check->noInternetSeconds >= lost ? INTERNET : STEAM_BACKEND;
  if (check->relayStatus.m_eAvail != Steam::k_ESteamNetworkingAvailability_Current) return STEAM_SDR;
  return UNKNOWN;
}

// The way each connection queued, while the navigator holds it.
struct QueuedWay {
  // Weak on both sides, so the list prolongs neither life and a dead transition can be told from a
  // waiting one.
  Vyr::WeakRef connection;
  Vyr::WeakRef transition;
};

// Kept to process end, as the notices are.
std::vector<QueuedWay>& Queued() {
  static auto* queued = new std::vector<QueuedWay>;
  return *queued;
}

}  // namespace

DskMessageBox* DskCreateConnectionLostBox(const DskMultiplayerCheck& check) {
  auto* box = new DskMessageBox("Message box");
  // The caller must release this reference once it holds the box itself, as onSwitch does.
  box->AddRef();
  box->SetLabel("connection_lost_title");
  box->SetUseTable(true);
  box->SetDescription(check.GetConnectionLostDescription(), true);
  box->GetAcceptButton()->SetLabel("connection_lost_ok");
  box->GetAcceptButton()->SetUseTable(true);
  box->SetButtons(true, false);
  return box;
}

Vyr::StrongRef<DskGUIScreenTransition> DskMakeConnectionLostTransition(DskMultiplayerCheck* check,
                                                                       DskLobbyConnection* connection) {
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  Vyr::StrongRef<DskGUIScreenTransition> transition(
      new DskGUIScreenTransition(navigator ? navigator->GetCurrentScreen() : SCREEN_MAIN_MENU, SCREEN_MAIN_MENU));
  transition->SetStandardFade();
  // The check is held strongly because its findings are read when the transition runs; the
  // connection is weak so that a queued transition does not keep it alive.
  Vyr::StrongRef<DskMultiplayerCheck> heldCheck(check);
  Vyr::WeakRef weakConnection(connection);
  transition->onStart = [heldCheck, weakConnection] {
    if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) gui->RefreshBottomBar();
    if (auto* lobby = weakConnection.GetAs<DskLobbyConnection>()) DskLobbyConnectionRunner::Hide(lobby);
    DuskvaneAnalyticsDisconnectEvent event(ServiceLost{LostService(heldCheck.Get())});
    PostAnalyticsEvent(event);
  };
  transition->onSwitch = [heldCheck] {
    OrvApp* app = OrvApp::Instance();
    if (!app) return;
    // The order builds the stack: the old screens go, then the menu comes in, then the box on top
    // of it.
    DskTown::ShowAlone(app);
    Vyr::StrongRef<DskMainMenuGUI> menu(new DskMainMenuGUI("Main Menu"));
    menu->reconnectionCheck = true;
    app->InsertObject(menu.Get());
    if (!heldCheck) return;
    Vyr::StrongRef<DskMessageBox> box(DskCreateConnectionLostBox(*heldCheck));
    box->Release();  // the reference the check took for its caller
    app->InsertObject(box.Get());
  };
  return transition;
}

void DskQueueConnectionLostTransition(const DskConnectionLostNotice& notice) {
  std::vector<QueuedWay>& queued = Queued();
  std::erase_if(queued, [](const QueuedWay& way) { return !way.connection.IsAlive(); });
  auto way = std::find_if(queued.begin(), queued.end(),
                          [&](const QueuedWay& way) { return way.connection.Get() == notice.connection; });
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  // Without a navigator nothing is recorded, so a later notice can still queue.
  if (!navigator || (way != queued.end() && way->transition.IsAlive())) return;
  Vyr::StrongRef<DskGUIScreenTransition> transition = DskMakeConnectionLostTransition(notice.check, notice.connection);
  navigator->QueueTransition(transition.Get());
  // insert may move the vector's storage, so way is taken anew from its result.
  if (way == queued.end()) way = queued.insert(queued.end(), QueuedWay{notice.connection, {}});
  way->transition = transition.Get();
}
