/*
 * Takes the player from a multiplayer battle back to the party screen, with helpers that close the
 * pause window and show a notice. The work is put in a transition's switch callback, so nothing is
 * saved or removed until that runs. The callback saves the hero and ends the battle first, then
 * builds the party screen from the lobby connection and swaps the screens.
 */
#include "game/screens/coop_screens/battle_leave.h"

#include <vector>

#include "engine/app/app.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/coop_net/coop_battle_events.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/coop_screens/game_lobby_gui_multi.h"
#include "game/screens/core/lobby_connection_runner.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/common/pause_window.h"
#include "game/screens/town/town.h"
#include "launcher/app/app.h"

void DskClosePauseWindow() {
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance())
    if (Vyr::Object* pause =
            common->FindObject(nullptr, DskPauseWindow::StaticClass(), DskGameCommonGUI::GUI_ELEMENTS)) {
      // Keeps the window alive until its removal has finished.
      Vyr::StrongRef<Vyr::Object> held(pause);
      common->RemoveObject(pause, DskGameCommonGUI::GUI_ELEMENTS);
    }
}

void DskShowBattleNotice(const char* title, const char* text) {
  Vyr::StrongRef<DskMessageBox> box(new DskMessageBox("Message box"));
  box->SetLabel(title);
  box->SetUseTable(true);
  box->SetDescription(text, true);
  box->SetButtons(true, false);
  if (OrvApp* app = OrvApp::Instance()) app->InsertObject(box.Get());
}

Vyr::StrongRef<DskGUIScreenTransition> DskQueueLeaveBattleForParty(DskBattleControllerMulti* battle,
                                                                   std::string marker, std::function<void()> first,
                                                                   std::function<void()> last) {
  Vyr::StrongRef<DskGUIScreenTransition> transition(new DskGUIScreenTransition(SCREEN_BATTLE_MULTI,
                                                                               SCREEN_GAME_LOBBY_MULTI));
  transition->SetStandardFade();
  // The callback runs later, when the battle may be gone. A weak reference lets it check for that
  // without prolonging the battle's life; the other arguments are captured by value because the
  // parameters no longer exist by then.
  Vyr::WeakRef weakBattle(battle);
  transition->onSwitch = [weakBattle, marker, first, last] {
    if (first) first();
    // Battle, hero and connection are held for the whole callback, because removing the screens
    // below may drop other references to them. If the battle is gone, all three are null and only
    // the screen changes remain.
    Vyr::StrongRef<DskBattleControllerMulti> battle(weakBattle.GetAs<DskBattleControllerMulti>());
    auto* local = battle ? Vyr::Cast<DskCharacterInstanceMultiLocal>(battle->GetLocalCharacter()) : nullptr;
    Vyr::StrongRef<DskCharacterInstanceMultiLocal> hero(local);
    Vyr::StrongRef<DskLobbyConnection> connection(battle ? battle->GetLobbyConnection() : nullptr);
    if (hero) {
      // The marker is pushed before the save, so the save comes from a run that already has it.
      hero->PushMarkerRunEvent(marker);
      hero->SaveContinuingRun();
    }
    if (battle) {
      DskEventDisconnectResolved ending(battle.Get());
      battle->ProcessEvent(&ending);
      battle->MarkCharacterSectionsDirty();
    }
    if (DskGameCommonGUI* common = DskGameCommonGUI::Instance()) common->RefreshBottomBar();
    Vyr::StrongRef<DskGameLobbyGUIMulti> party;
    if (connection) {
      // The return from the dungeon is settled before Init gets the connection.
      if (connection->inDungeon) connection->OnReturnedFromDungeon();
      party = new DskGameLobbyGUIMulti("Game Lobby");
      // If Init fails the party is dropped, and the screens are still cleared but no party screen
      // is inserted.
      if (!party->Init(connection.Get())) party.Reset();
    } else {
      Vyr::Log(Vyr::LOG_ERROR, "DskQueueLeaveBattleForParty -> no lobby connection for the party screen");
    }
    if (OrvApp* app = OrvApp::Instance()) {
      // The battle's screens go; the lobby connection's runner stays, the town comes back behind the party.
      std::vector<Vyr::Object*> screens;
      app->EnumObjects(Vyr::App::ACTIVE_LAYERS, screens);
      // These references keep each pointer in the copied list valid while the loop removes screens
      // from the app.
      std::vector<Vyr::StrongRef<Vyr::Object>> held(screens.begin(), screens.end());
      // Spared are the common overlay, the town and the runner of this connection. The test for a
      // missing connection is needed because a screen for which HeldBy gives null would otherwise
      // match the null connection and stay.
      for (Vyr::Object* screen : screens)
        if ((!connection || DskLobbyConnectionRunner::HeldBy(screen) != connection.Get()) &&
            !Vyr::Cast<DskGameCommonGUI>(screen) && !Vyr::Cast<DskTown>(screen))
          app->RemoveObject(screen, Vyr::App::ACTIVE_LAYERS);
      DskTown::ShowBehindScreens(app);
      // The pause window sits in the common overlay, which the loop spares, so it is closed
      // separately.
      DskClosePauseWindow();
      if (party) app->InsertObject(party.Get());
    }
    // Runs even when no party screen could be made.
    if (last) last();
  };
  // Without a navigator the transition is returned but not queued.
  if (DskGUINavigator* navigator = DskGUINavigator::Instance()) navigator->QueueTransition(transition.Get());
  return transition;
}
