// The last state of every battle: the battle's own close. Its results go into the run through the
// flow edge, which decides whether the run goes on and saves the hero.
#include "game/rules/battle/end_battle_state.h"

#include "engine/core/class_registry.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/battle_flow_edges.h"
#include "game/rules/battle/battle_screen.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/edges/game_edges.h"

namespace {

Vyr::RefObj* MakeEnd() { return new DskEndBattleState(); }

}  // namespace

VYR_IMPLEMENT_CLASS(DskEndBattleState, "DskEndBattleState", nullptr, &MakeEnd, nullptr, nullptr,
                    VYR_BASE(DskEndBattleState, DskBattleState))

void DskEndBattleState::OnEnterState(DskBattleControllerBase* controller) {
  controllerValueA = controller->GetCreationValueA();
  controllerValueB = controller->GetCreationValueB();
  if (IDskGame* game = DskGameEdges::Game()) game->SetPendingSave(true);
  controller->battleTimeMode = 0;
  if (IDskBattleScreen* screen = controller->GetBattleScreen()) screen->CloseBattleUI();
  GetDskBattleFlowEdges().EndIntoRun(*this, controller);
}
