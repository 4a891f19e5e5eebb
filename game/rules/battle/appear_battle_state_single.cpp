/*
 * Runs the battle opening for single player: Update readies the screen and advances the base
 * class's steps, StartHeroesAppear staggers the heroes, and OnAppearFinished moves the controller
 * on to the conversion state.
 */
#include "game/rules/battle/appear_battle_state_single.h"

#include <cstdint>

#include "engine/core/class_registry.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/battle_flow_edges.h"
#include "game/rules/board/character_appear_controller.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/dungeon.h"

namespace {
Vyr::RefObj* MakeAppearSingle() { return new DskAppearBattleStateSingle(); }
}  // namespace

VYR_IMPLEMENT_CLASS(DskAppearBattleStateSingle, "DskAppearBattleStateSingle", nullptr, &MakeAppearSingle, nullptr,
                    nullptr, VYR_BASE(DskAppearBattleStateSingle, DskAppearBattleStateBase))

void DskAppearBattleStateSingle::Update(float step, DskBattleControllerBase* controller) {
  PrepareScreen(controller);
  elapsed += step;
  // After the last step, another AdvanceSteps call would set the next state a second time.
  if (!finished) AdvanceSteps(step, controller);
}

void DskAppearBattleStateSingle::OnAppearFinished(DskBattleControllerBase* controller) {
  controller->SetState(GetDskBattleFlowEdges().StartConversion());
}

float DskAppearBattleStateSingle::StartHeroesAppear(DskBattleControllerBase* controller) {
  DskDungeon* arena = controller->GetArena();
  int32_t k = 0;
  if (arena)
    for (const auto& [id, ref] : arena->CharacterMap()) {
      auto* figure = ref.GetAs<DskCharacterObj>();
      if (!figure) continue;
      Vyr::StrongRef<DskCharacterAppearController> appear(new DskCharacterAppearController());
      // k counts figures, not map entries, so skipped entries leave no gap: starts fall 0, 400 and
      // 800 ms from now.
      appear->startTime = arena->battleClock + kHeroAppearInterval * static_cast<uint32_t>(k);
      figure->PushController(appear.Get());
      ++k;
    }
  // Two heroes give 0.3 seconds; one gives -0.1, a timer already spent, so the next update moves
  // on.
  return 0.4f * static_cast<float>(k) - 0.5f;
}
