/*
 * Turns the start of the heroes' half of a round into one entry step and one update. Block is
 * dropped on entry, while mana and cards wait for the first Update, which then hands over to the
 * influence phase before the players. Draw events that reach the state are stored in drawRequests
 * instead of being run, and Update works that queue off after the heroes' own opening draws.
 * Figures without the authoritative flag are left untouched in both steps.
 */
#include "game/rules/battle/player_prepare_battle_state.h"

#include <algorithm>
#include <utility>

#include "engine/core/class_registry.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/battle_flow_edges.h"
#include "game/rules/battle/influence_battle_state_base.h"
#include "game/rules/battle/player_turn_states.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/influences/influence_support.h"

using namespace DskPlayerTurnStatesShared;
using DskBattlePiles::PilesOf;
using DskInfluenceSupport::PilesOf;

VYR_IMPLEMENT_CLASS(DskPlayerPrepareBattleState, "DskPlayerPrepareBattleState", nullptr,
                    &Vyr::UnnamedFactoryOf<DskPlayerPrepareBattleState>, nullptr, nullptr,
                    VYR_BASE(DskPlayerPrepareBattleState, DskBattleState))

void DskPlayerPrepareBattleState::OnEnterState(DskBattleControllerBase* controller) {
  if (DskDungeon* arena = controller->GetArena()) {
    DskInfluenceController* influences = controller->GetInfluenceController();
    for (DskCharacterObj* figure : arena->GetCharacters()) {
      if (!figure->authoritative || DskInfluenceHooks::KeepsBlock(influences, figure)) continue;
      DskCharacterDungeonComponent* piles = figure->GetBattleComponent();
      // Block is pushed as a difference, not as a new value: a figure with 7 block gets -7.
      if (piles) DskInfluenceSupport::PushCharacterBlock(piles, -int32_t(piles->block));
    }
  }
  PostAchievement(DskAchievementEvents::TurnStarted(static_cast<int32_t>(controller->GetRound())));
}

void DskPlayerPrepareBattleState::ProcessEvent(Vyr::VyrEvent* event, DskBattleControllerBase*) {
  if (event->kind != &DskEventDrawCards::kKind) return;
  auto* draw = static_cast<DskEventDrawCards*>(event);
  // Keeps the id rather than a pointer, so the figure is looked up again when the draw runs and
  // the request is skipped if OwnedFigure finds none.
  drawRequests.push_back({draw->characterId, draw->count});
}

void DskPlayerPrepareBattleState::PrepareHero(Vyr::Object* hero, DskBattleControllerBase* controller) {
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  DskCharacterObj* figure = piles ? piles->GetCharacterObj() : nullptr;
  if (!figure || !figure->IsAlive() || !figure->authoritative) return;
  Vyr::StrongRef<DskCharacterDungeonComponent> held(piles);
  // The hook starts from kTurnMana, not from the mana left over, so unspent mana doesn't enter the
  // sum here.
  const int32_t mana = DskInfluenceHooks::ModifyTurnMana(controller->GetInfluenceController(), controller->GetArena(),
                                                          figure, kTurnMana);
  // Clamped before narrowing to 16 bits: a hook result of 40000 becomes 32767 instead of wrapping
  // to a negative number, and -2 becomes 0.
  piles->SetMana(static_cast<int16_t>(std::clamp(mana, 0, 32767)), "");
  int32_t draw = piles->GetBeginTurnDrawCount();
  // In round 1 the result of the forced draw counts against the opening hand: with a draw count of
  // 5 and a result of 2, three more cards are drawn; with 5 or more, none.
  if (controller->GetRound() == 1) draw -= GetDskBattleFlowEdges().DrawForcedCards(hero, piles);
  if (draw > 0) piles->DrawCards(draw);
}

void DskPlayerPrepareBattleState::Update(float step, DskBattleControllerBase* controller) {
  elapsed += step;
  std::vector<Vyr::Object*> heroes;
  controller->GetCharacters(heroes);
  for (Vyr::Object* hero : heroes) PrepareHero(hero, controller);
  // A draw may make an influence ask for more.
  while (!drawRequests.empty()) {
    // The batch is moved out first because DrawCards can lead to new requests, and growing the
    // vector during the loop would invalidate its iterators. New requests land in the emptied
    // member and get their own pass.
    const std::vector<DrawRequest> requests = std::move(drawRequests);
    drawRequests.clear();
    for (const DrawRequest& request : requests)
      if (DskCharacterObj* figure = OwnedFigure(controller, request.characterId))
        if (DskCharacterDungeonComponent* piles = PilesOf(figure)) piles->DrawCards(request.count);
  }
  controller->SetState(controller->MakeInfluenceState(DskInfluenceBattleStateBase::PHASE_BEFORE_PLAYERS));
}
