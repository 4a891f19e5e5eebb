/*
 * Carries out three steps of a party battle's start on the screen side, each driven by a notice.
 * The first two give their results back through the notice's ticket: the stages of a screen change
 * and the new battle screen. The last puts the runner and the screen into the application and
 * moves the town to the idle layers.
 */
#include "game/screens/coop_screens/party_battle_start.h"

#include <vector>

#include "engine/app/app.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/battle_runner.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/core/lobby_connection_runner.h"
#include "game/screens/town/town.h"
#include "launcher/app/app.h"

void DskQueueScreenChange(const DskScreenChangeNotice& notice) {
  const DskNoticeTicket ticket = notice.ticket;
  // Captures the ticket by value, because the transition's callbacks can run after the notice is
  // gone.
  auto give = [ticket](DskScreenChangeAnswer::Point point) { DskAnswers::Give(ticket, DskScreenChangeAnswer{point}); };
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  // With no navigator there is no fade to wait for, so both points are reported at once, in their
  // usual order.
  if (!navigator) {
    give(DskScreenChangeAnswer::STARTED);
    give(DskScreenChangeAnswer::SWITCHED);
    return;
  }
  Vyr::StrongRef<DskGUIScreenTransition> transition(new DskGUIScreenTransition(notice.from, notice.to));
  transition->SetStandardFade();
  transition->onStart = [give] { give(DskScreenChangeAnswer::STARTED); };
  transition->onSwitch = [give] { give(DskScreenChangeAnswer::SWITCHED); };
  navigator->QueueTransition(transition.Get());
}

void DskMakeBattleScreen(const DskBattleScreenWantedNotice& notice) {
  if (OrvApp* app = OrvApp::Instance()) {
    Vyr::Object* town = DskTown::Instance();
    std::vector<Vyr::Object*> shown;
    app->EnumObjects(Vyr::App::ACTIVE_LAYERS, shown);
    // Keeps each listed object alive through the loop, where removing one could otherwise free
    // another still to be visited.
    std::vector<Vyr::StrongRef<Vyr::Object>> held(shown.begin(), shown.end());
    // The town stays, as does an object held by the notice's party. With no party, everything
    // except the town goes.
    for (Vyr::Object* object : shown)
      if (object != town && (!notice.party || DskLobbyConnectionRunner::HeldBy(object) != notice.party))
        app->RemoveObject(object, Vyr::App::ACTIVE_LAYERS);
  }
  Vyr::StrongRef<DskBattleGUI> screen(new DskBattleGUI("Battle GUI"));
  DskAnswers::Give(notice.ticket, DskBattleScreenAnswer{screen.Get()});
}

void DskShowPartyBattle(const DskPartyBattleStartedNotice& notice) {
  OrvApp* app = OrvApp::Instance();
  if (!app || !notice.battle) return;
  Vyr::StrongRef<DskBattleRunner> runner(new DskBattleRunner());
  runner->SetController(notice.battle);
  // The board is drawn before the screen over it.
  app->InsertObject(runner.Get());
  if (Vyr::Object* screen = notice.battle->GetScreen()) app->InsertObject(screen);
  // Held across the move between layers, since the removal could drop the last reference. A town
  // that was not active is not inserted.
  Vyr::StrongRef<Vyr::Object> town(DskTown::Instance());
  if (town && app->RemoveObject(town.Get(), Vyr::App::ACTIVE_LAYERS))
    app->InsertObject(town.Get(), Vyr::App::IDLE_LAYERS);
}
