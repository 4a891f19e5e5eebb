/*
 * Steps the shared conversion on every frame in which the arena is idle and changes state on the
 * result of UpdateSteps, with no barrier or peers involved.
 */
#include "game/rules/coop_net/artifact_convert_battle_state_single.h"

#include "engine/core/class_registry.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/torments/torment_influences_battle_state.h"

namespace {
Vyr::RefObj* MakeSingle() { return new DskArtifactConvertBattleStateSingle(); }
}  // namespace

VYR_IMPLEMENT_CLASS(DskArtifactConvertBattleStateSingle, "DskArtifactConvertBattleStateSingle", nullptr, &MakeSingle,
                    nullptr, nullptr, VYR_BASE(DskArtifactConvertBattleStateSingle, DskArtifactConvertBattleStateBase))

void DskArtifactConvertBattleStateSingle::Update(float step, DskBattleControllerBase* controller) {
  // Returning early freezes the step timers as well, so no step is lost or caught up afterwards; a
  // missing arena counts as idle.
  if (DskDungeon* arena = controller->GetArena(); arena && arena->IsBusy()) return;
  elapsed += step;
  if (UpdateSteps(step, controller)) controller->SetState(new DskTormentInfluencesBattleState());
}
