/*
 * Drives the heroes' turn when one machine runs the whole battle. An end-of-turn event only raises
 * endRequested; Update keeps testing it and leaves the state once both the arena and the screen's
 * card flow are idle. Leaving clears the companions' shown cards, lets the base class close the
 * turn, and then discards the hands. Cards are paid and played at once, with nothing queued in
 * between.
 */
#include "game/rules/battle/player_turn_battle_state_single.h"

#include <cstdint>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/battle_helpers.h"
#include "game/rules/battle/battle_screen.h"
#include "game/rules/battle/influence_battle_state_base.h"
#include "game/rules/battle/influence_battle_state_single.h"
#include "game/rules/battle/player_turn_states.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/influences/influence_support.h"

using namespace DskPlayerTurnStatesShared;
using DskBattlePiles::PilesOf;
using DskInfluenceSupport::PilesOf;

VYR_IMPLEMENT_CLASS(DskPlayerTurnBattleStateSingle, "DskPlayerTurnBattleStateSingle", nullptr,
                    &Vyr::UnnamedFactoryOf<DskPlayerTurnBattleStateSingle>, nullptr, nullptr,
                    VYR_BASE(DskPlayerTurnBattleStateSingle, DskPlayerTurnBattleStateBase))

void DskPlayerTurnBattleStateSingle::OnEnterState(DskBattleControllerBase* controller) {
  std::vector<Vyr::Object*> heroes;
  controller->GetCharacters(heroes);
  for (Vyr::Object* hero : heroes)
    if (auto* companion = Vyr::Cast<IDskBattleCharacter>(hero); companion && companion->IsCompanion())
      companion->ShowCompanionPair();
  // Queued before the base class queues its own windows, so the companion window is asked for
  // first. Two or more characters are needed.
  if (heroes.size() >= 2) DskBattleHelpers::QueueFullTutorial(DskBattleHelpers::kCompanionTutorial);
  DskPlayerTurnBattleStateBase::OnEnterState(controller);
}

void DskPlayerTurnBattleStateSingle::Update(float step, DskBattleControllerBase* controller) {
  elapsed += step;
  DskDungeon* arena = controller->GetArena();
  // The request isn't lost while the board is busy: endRequested stays set and later updates try
  // again. A missing arena or screen counts as idle.
  if (!endRequested || (arena && arena->IsBusy())) return;
  if (IDskBattleScreen* screen = controller->GetBattleScreen(); screen && !screen->IsCardFlowIdle()) return;
  // The round goes up before the new state is set, so the influence phase after round 1's turn
  // already sees round 2. The arena's copy is updated along with it.
  controller->round += 1;
  if (arena) arena->SetRound(static_cast<int32_t>(controller->round));
  controller->SetState(new DskInfluenceBattleStateSingle(DskInfluenceBattleStateBase::PHASE_AFTER_PLAYERS));
}

void DskPlayerTurnBattleStateSingle::ProcessEvent(Vyr::VyrEvent* event, DskBattleControllerBase* controller) {
  if (event->kind == &DskEventEndTurnToggled::kKind || event->kind == &DskEventForceEndTurn::kKind) {
    // Input stops on the request, not on the state change, so no further card can be started from
    // the screen while running effects finish.
    StopScreenInput(controller);
    endRequested = true;
  }
  DskPlayerTurnBattleStateBase::ProcessEvent(event, controller);
}

void DskPlayerTurnBattleStateSingle::OnExitState(DskBattleControllerBase* controller) {
  std::vector<Vyr::Object*> heroes;
  controller->GetCharacters(heroes);
  for (Vyr::Object* hero : heroes)
    if (auto* companion = Vyr::Cast<IDskBattleCharacter>(hero); companion && companion->IsCompanion())
      if (DskCharacterDungeonComponent* piles = PilesOf(hero)) piles->SetCompanionPair(nullptr, nullptr);
  // The base exit comes before the discards, so the turn-over event is handled while the cards are
  // still in hand.
  DskPlayerTurnBattleStateBase::OnExitState(controller);
  // A finished battle closes its UI and returns early, leaving the hands as they are and running
  // no discard hooks.
  if (controller->IsFinished()) {
    if (IDskBattleScreen* screen = controller->GetBattleScreen()) screen->CloseBattleUI();
    return;
  }
  for (Vyr::Object* hero : heroes) DiscardHand(hero, controller);
}

void DskPlayerTurnBattleStateSingle::OnPlayCard(DskEventPlayCard* play, DskBattleControllerBase* controller) {
  // Paying first means the card's blocks already see the reduced mana.
  PayCost(play);
  PlayCard(play, controller);
}
