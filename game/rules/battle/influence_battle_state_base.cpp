/*
 * Holds what the influence phases share, whatever drives the individual influences: looking
 * influences up in a group, listing those still to run, and choosing the state that follows. The
 * phase given at construction steers both MoveOn, which replaces the state, and OnExitState, which
 * does the end-of-turn work on the monsters after the heroes' phase.
 */
#include "game/rules/battle/influence_battle_state_base.h"

#include <algorithm>
#include <climits>

#include "engine/core/class_registry.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/transition_round_battle_state.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/monsters/monster_block_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_value_controller.h"

namespace {
// Monsters drop their block at the end of the heroes' turn, unless a global "stone_skin" keeps it;
// their rounds since a stun advance either way.
void EndHeroesTurn(DskBattleControllerBase* controller) {
  DskDungeon* arena = controller->GetArena();
  if (!arena) return;
  std::vector<DskMonsterObj*> found;
  DskMonsterObj::CollectOn(*arena, found);
  // Strong references keep the monsters alive while the loops below push controllers and refresh
  // icons.
  std::vector<Vyr::StrongRef<DskMonsterObj>> monsters(found.begin(), found.end());
  DskInfluenceController* influences = controller->GetInfluenceController();
  DskInfluenceInstanceBase* stoneSkin =
      influences ? influences->FindInfluence(DskInfluenceBattleStateBase::kKeepMonsterBlockInfluence) : nullptr;
  // An influence of that name that is not global does not keep the block.
  const bool keepBlock = stoneSkin && stoneSkin->IsGlobal();
  if (controller->IsServer() && !keepBlock) {
    for (const auto& monster : monsters) {
      if (monster->IsDead()) continue;
      Vyr::StrongRef<DskMonsterBlockController> reset(new DskMonsterBlockController());
      // The change is the negated current block, so a monster with 12 block gets -12. It starts
      // once the controllers already queued on the monster have ended.
      reset->change = -monster->block;
      reset->duration = DskInfluenceBattleStateBase::kBlockResetMs;
      reset->startTime = monster->GetControllersEndTime();
      monster->PushController(reset.Get());
    }
  }
  for (const auto& monster : monsters) {
    // A counter at INT32_MAX is left alone, since incrementing it would overflow a signed integer.
    if (monster->IsDead() || monster->turnsSinceStun == INT32_MAX) continue;
    const bool wasRecent = monster->turnsSinceStun <= 1;
    ++monster->turnsSinceStun;
    // The icon is refreshed only when the counter crosses the limit: 1 to 2 refreshes, while 0 to
    // 1 and 5 to 6 do not.
    if (wasRecent != (monster->turnsSinceStun <= 1)) monster->RefreshIntentIcon();
  }
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskInfluenceBattleStateBase, "DskInfluenceBattleStateBase", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskInfluenceBattleStateBase, DskBattleState))

void DskInfluenceBattleStateBase::OnExitState(DskBattleControllerBase* controller) {
  if (phase == PHASE_AFTER_PLAYERS) EndHeroesTurn(controller);
}

DskInfluenceInstanceBase* DskInfluenceBattleStateBase::FindById(DskInfluenceGroup* group, int32_t id) {
  if (!group) return nullptr;
  for (DskInfluenceInstanceBase* influence : group->Influences())
    if (static_cast<int32_t>(influence->GetInstanceId()) == id) return influence;
  return nullptr;
}

// The group must not be null. With group ids 4, 7, 9 and 7 already executed, the result is 4, 9.
std::vector<int32_t> DskInfluenceBattleStateBase::Candidates(DskInfluenceGroup* group,
                                                             const std::vector<int32_t>& executed) {
  std::vector<int32_t> out;
  for (uint32_t id : group->GetInfluenceIds())
    if (std::find(executed.begin(), executed.end(), static_cast<int32_t>(id)) == executed.end())
      out.push_back(static_cast<int32_t>(id));
  return out;
}

// The default case covers the phase after the monsters' turn, which leads into the monsters'
// preparation.
void DskInfluenceBattleStateBase::MoveOn(DskBattleControllerBase* controller) {
  switch (phase) {
    case PHASE_BEFORE_PLAYERS:
      controller->SetState(controller->MakePlayerTurnState());
      break;
    case PHASE_AFTER_PLAYERS:
      controller->SetState(new DskTransitionRoundBattleState(SIDE_PLAYERS, TRANSITION_MONSTER_TURN));
      break;
    default:
      controller->SetState(new DskTransitionRoundBattleState(SIDE_MONSTERS, TRANSITION_MONSTER_PREPARE));
      break;
  }
}
