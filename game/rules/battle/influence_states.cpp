/*
 * Carries an influence phase from its first influence to the state that follows it. The
 * single-player state keeps its place as a group index, a current id and the ids done in that
 * group; each update either steps the current influence or begins another, and calls MoveOn once
 * nothing is left and the arena is idle. MoveOn picks the next state from the phase, and the exit
 * from the phase after the heroes' turn resets monster block and advances the stun counters.
 */
#include "game/rules/battle/influence_states.h"

#include <algorithm>
#include <climits>

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/monsters/monster_block_controller.h"
#include "game/rules/monsters/monster_obj.h"

namespace {

// The vector is a copy, but the groups in it are plain pointers that remain owned elsewhere, so
// callers fetch it anew on each call and do not store it.
std::vector<DskInfluenceGroup*> GroupsOf(DskBattleControllerBase* controller) {
  DskInfluenceController* influences = controller->GetInfluenceController();
  if (!influences) return {};
  return {influences->Groups().Members().begin(), influences->Groups().Members().end()};
}

// Monsters drop their block at the end of the heroes' turn, unless a global "stone_skin" keeps it;
// their rounds since a stun advance either way.
void EndHeroesTurn(DskBattleControllerBase* controller) {
  DskDungeon* arena = controller->GetArena();
  if (!arena) return;
  std::vector<DskMonsterObj*> found;
  DskMonsterObj::CollectOn(*arena, found);
  // The raw pointers are turned into strong references before anything is changed, so a monster
  // stays valid through both loops.
  std::vector<Vyr::StrongRef<DskMonsterObj>> monsters(found.begin(), found.end());
  DskInfluenceController* influences = controller->GetInfluenceController();
  DskInfluenceInstanceBase* stoneSkin =
      influences ? influences->FindInfluence(DskInfluenceBattleStateBase::kKeepMonsterBlockInfluence) : nullptr;
  const bool keepBlock = stoneSkin && stoneSkin->IsGlobal();
  // Only the server side queues the block reset, whereas the stun counters below advance on either
  // side.
  if (controller->IsServer() && !keepBlock) {
    for (const auto& monster : monsters) {
      if (monster->IsDead()) continue;
      Vyr::StrongRef<DskMonsterBlockController> reset(new DskMonsterBlockController());
      reset->change = -monster->block;
      reset->duration = DskInfluenceBattleStateBase::kBlockResetMs;
      // Starting at the end of the monster's queued controllers lets running animations finish
      // before the block changes.
      reset->startTime = monster->GetControllersEndTime();
      monster->PushController(reset.Get());
    }
  }
  for (const auto& monster : monsters) {
    // Dead monsters are skipped, and INT32_MAX acts as a ceiling that prevents signed overflow.
    if (monster->IsDead() || monster->turnsSinceStun == INT32_MAX) continue;
    // The state before the increment is kept to detect the one step that matters for the icon,
    // from 1 to 2.
    const bool wasRecent = monster->turnsSinceStun <= 1;
    ++monster->turnsSinceStun;
    if (wasRecent != (monster->turnsSinceStun <= 1)) monster->RefreshIntentIcon();
  }
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskInfluenceBattleStateBase, "DskInfluenceBattleStateBase", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskInfluenceBattleStateBase, DskBattleState))
VYR_IMPLEMENT_CLASS(DskInfluenceBattleStateSingle, "DskInfluenceBattleStateSingle", nullptr,
                    &DskMakeState<DskInfluenceBattleStateSingle>, nullptr, nullptr,
                    VYR_BASE(DskInfluenceBattleStateSingle, DskInfluenceBattleStateBase))

void DskInfluenceBattleStateBase::OnExitState(DskBattleControllerBase* controller) {
  // Leaving either of the other two phases changes nothing on the monsters.
  if (phase == PHASE_AFTER_PLAYERS) EndHeroesTurn(controller);
}

DskInfluenceInstanceBase* DskInfluenceBattleStateBase::FindById(DskInfluenceGroup* group, int32_t id) {
  if (!group) return nullptr;
  // Instance ids are unsigned and are cast to int32_t for the comparison, the same cast Candidates
  // uses, so an id taken from there matches here.
  for (DskInfluenceInstanceBase* influence : group->Influences())
    if (static_cast<int32_t>(influence->GetInstanceId()) == id) return influence;
  return nullptr;
}

std::vector<int32_t> DskInfluenceBattleStateBase::Candidates(DskInfluenceGroup* group,
                                                             const std::vector<int32_t>& executed) {
  std::vector<int32_t> out;
  // Walking the group's own id list keeps its order, so the front of the result is the earliest
  // influence not yet run.
  for (uint32_t id : group->GetInfluenceIds())
    if (std::find(executed.begin(), executed.end(), static_cast<int32_t>(id)) == executed.end())
      out.push_back(static_cast<int32_t>(id));
  return out;
}

// Replaces the controller's state, which is why Update calls it as its very last step.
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

void DskInfluenceBattleStateSingle::OnEnterState(DskBattleControllerBase*) {
  Vyr::Log(Vyr::LOG_TRACE, "DskInfluenceBattleStateSingle::OnEnterState");
}

void DskInfluenceBattleStateSingle::OnExitState(DskBattleControllerBase* controller) {
  Vyr::Log(Vyr::LOG_TRACE, "DskInfluenceBattleStateSingle::OnExitState");
  // The base call must stay, as it does the monsters' end-of-turn work.
  DskInfluenceBattleStateBase::OnExitState(controller);
}

DskInfluenceInstanceBase* DskInfluenceBattleStateSingle::FindCurrent(DskBattleControllerBase* controller) {
  // A negative id marks that no influence is running, as at the start of the phase and between two
  // influences.
  if (currentInfluenceId < 0) return nullptr;
  const std::vector<DskInfluenceGroup*> groups = GroupsOf(controller);
  if (groupIndex < 0 || static_cast<size_t>(groupIndex) >= groups.size()) return nullptr;
  return FindById(groups[static_cast<size_t>(groupIndex)], currentInfluenceId);
}

// Besides returning true, a successful call leaves currentInfluenceId set for the next Update to
// step. When it returns false, groupIndex and executedIds are unchanged, so it can be called again
// later.
bool DskInfluenceBattleStateSingle::BeginExecution(DskBattleControllerBase* controller) {
  const std::vector<DskInfluenceGroup*> groups = GroupsOf(controller);
  if (groupIndex < 0 || static_cast<size_t>(groupIndex) >= groups.size()) return false;
  std::vector<int32_t> candidates = Candidates(groups[static_cast<size_t>(groupIndex)], executedIds);
  if (candidates.empty()) {
    for (size_t next = static_cast<size_t>(groupIndex) + 1; next < groups.size() && candidates.empty(); ++next) {
      // Groups without influences are passed over before groupIndex is touched, so the index moves
      // only to a group that has some.
      if (groups[next]->Influences().empty()) continue;
      groupIndex = static_cast<int32_t>(next);
      executedIds.clear();
      candidates = Candidates(groups[next], executedIds);
    }
    if (candidates.empty()) return false;
  }
  currentInfluenceId = candidates.front();
  // The strong reference holds the influence through BeginExecute, even if it is removed from its
  // group during the call.
  Vyr::StrongRef<DskInfluenceInstanceBase> influence(
      FindById(groups[static_cast<size_t>(groupIndex)], currentInfluenceId));
  Vyr::Log(Vyr::LOG_TRACE, "DskInfluenceBattleStateSingle::BeginExecution -> Influence: %s, id: %d",
           influence->GetName().c_str(), currentInfluenceId);
  influence->BeginExecute({phase, controller, influence->GetLinkedCharacterId()});
  return true;
}

void DskInfluenceBattleStateSingle::Update(float step, DskBattleControllerBase* controller) {
  elapsed += step;
  if (Vyr::StrongRef<DskInfluenceInstanceBase> current = FindCurrent(controller)) {
    // A true result means the influence is done; the next one is begun in this same update, but
    // gets its first step in the following one.
    if (!current->ExecuteStep({{phase, controller, current->GetLinkedCharacterId()}, step})) return;
    Vyr::Log(Vyr::LOG_TRACE, "DskInfluenceBattleStateSingle::Update -> Influence: %s, id: %d",
             current->GetName().c_str(), currentInfluenceId);
    // Recorded before the next search, since otherwise Candidates would offer the same influence
    // again.
    executedIds.push_back(currentInfluenceId);
  }
  // A finished influence is not stepped again while the board winds down.
  currentInfluenceId = -1;
  if (BeginExecution(controller)) return;
  DskDungeon* arena = controller->GetArena();
  // Effects still playing on the board hold the phase open, and each further update first looks
  // for new influences.
  if (arena && arena->IsBusy()) return;
  MoveOn(controller);
}
