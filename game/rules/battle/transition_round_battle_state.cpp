/*
 * Shows a banner and then moves the battle on to the state chosen by kind: the monsters'
 * preparation, their turn, or the end of the battle. The kind is fixed at construction and is used
 * twice, on entry to pick the banner and in Update to pick the next state. Both steps work without
 * a battle screen, in which case the banner is skipped and the wait is zero.
 */
#include "game/rules/battle/transition_round_battle_state.h"

#include <cstdint>

#include "engine/core/class_registry.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/battle_screen.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/edges/game_edges.h"

namespace {
// The next state starts before the banner has finished: a 2 second banner hands over once more
// than 1.5 seconds have passed.
constexpr float kBannerShare = 0.75f;

// Uses the constructor's defaults, so a state made through the class registry has no side and
// leads to the monsters' preparation.
Vyr::RefObj* MakeTransition() { return new DskTransitionRoundBattleState(); }
}  // namespace

VYR_IMPLEMENT_CLASS(DskTransitionRoundBattleState, "DskTransitionRoundBattleState", nullptr, &MakeTransition, nullptr,
                    nullptr, VYR_BASE(DskTransitionRoundBattleState, DskBattleState))

// ---- round transition ----

float DskTransitionRoundBattleState::GetBannerDuration(DskBattleControllerBase* controller) {
  // Without a battle screen the banner takes no time.
  IDskBattleScreen* screen = controller->GetBattleScreen();
  return screen ? screen->GetRoundBannerDuration() : 0.0f;
}

void DskTransitionRoundBattleState::OnEnterState(DskBattleControllerBase* controller) {
  if (IDskBattleScreen* screen = controller->GetBattleScreen()) {
    const auto round = static_cast<int32_t>(controller->GetRound());
    switch (kind) {
      case TRANSITION_MONSTER_PREPARE:
        screen->ShowTurnBanner(true, round);
        break;
      case TRANSITION_MONSTER_TURN:
        screen->ShowTurnBanner(false, round);
        break;
      case TRANSITION_VICTORY:
      case TRANSITION_DEFEAT:
        // The second argument depends on side alone, so it is true for SIDE_NONE as well as for
        // any other side but the players'.
        screen->ShowOutcomeBanner(kind == TRANSITION_VICTORY, side != SIDE_PLAYERS, round);
        break;
      default:
        break;
    }
  }
  // Posted even when there is no screen, so listeners don't depend on the banner being shown.
  DskEventRoundTransition transition(kind);
  DskGameEvents::Post(&transition);
}

void DskTransitionRoundBattleState::Update(float step, DskBattleControllerBase* controller) {
  elapsed += step;
  // The comparison is strict: without a screen the limit is 0, and the first update with a
  // positive step passes it. The done flag keeps later updates from setting a second state.
  if (done || !(elapsed > kBannerShare * GetBannerDuration(controller))) return;
  done = true;
  switch (kind) {
    case TRANSITION_MONSTER_PREPARE:
      controller->SetState(controller->MakeMonsterPrepareState());
      break;
    case TRANSITION_MONSTER_TURN:
      controller->SetState(controller->MakeMonsterTurnState());
      break;
    case TRANSITION_VICTORY:
      controller->SetState(new DskEndBattleState(END_VICTORY));
      break;
    case TRANSITION_DEFEAT:
      controller->SetState(new DskEndBattleState(END_DEFEAT));
      break;
    default:
      break;
  }
}
