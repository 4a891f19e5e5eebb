/*
 * Runs the influences of a phase one at a time, with groupIndex, currentInfluenceId and
 * executedIds as the position between updates. Update steps the current influence until it reports
 * that it is done, records its id and asks BeginExecution for another. When none is left and the
 * arena is not busy, the base class moves the round on.
 */
#include "game/rules/battle/influence_battle_state_single.h"

#include <climits>

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/monsters/monster_block_controller.h"
#include "game/rules/monsters/monster_obj.h"

namespace {
// Copies the group pointers into a vector of its own; without an influence controller there are no
// groups, so the phase finds nothing to run.
std::vector<DskInfluenceGroup*> GroupsOf(DskBattleControllerBase* controller) {
  DskInfluenceController* influences = controller->GetInfluenceController();
  if (!influences) return {};
  return {influences->Groups().Members().begin(), influences->Groups().Members().end()};
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskInfluenceBattleStateSingle, "DskInfluenceBattleStateSingle", nullptr,
                    &Vyr::UnnamedFactoryOf<DskInfluenceBattleStateSingle>, nullptr, nullptr,
                    VYR_BASE(DskInfluenceBattleStateSingle, DskInfluenceBattleStateBase))

void DskInfluenceBattleStateSingle::OnEnterState(DskBattleControllerBase*) {
  Vyr::Log(Vyr::LOG_TRACE, "DskInfluenceBattleStateSingle::OnEnterState");
}

void DskInfluenceBattleStateSingle::OnExitState(DskBattleControllerBase* controller) {
  Vyr::Log(Vyr::LOG_TRACE, "DskInfluenceBattleStateSingle::OnExitState");
  DskInfluenceBattleStateBase::OnExitState(controller);
}

// Null means that nothing is running: either the id is -1, the group index is out of range, or the
// influence has left its group. Update then goes on to the next one.
DskInfluenceInstanceBase* DskInfluenceBattleStateSingle::FindCurrent(DskBattleControllerBase* controller) {
  if (currentInfluenceId < 0) return nullptr;
  const std::vector<DskInfluenceGroup*> groups = GroupsOf(controller);
  if (groupIndex < 0 || static_cast<size_t>(groupIndex) >= groups.size()) return nullptr;
  return FindById(groups[static_cast<size_t>(groupIndex)], currentInfluenceId);
}

bool DskInfluenceBattleStateSingle::BeginExecution(DskBattleControllerBase* controller) {
  const std::vector<DskInfluenceGroup*> groups = GroupsOf(controller);
  if (groupIndex < 0 || static_cast<size_t>(groupIndex) >= groups.size()) return false;
  // The list is built afresh on each call, so an influence added to the current group during the
  // phase is still picked up.
  std::vector<int32_t> candidates = Candidates(groups[static_cast<size_t>(groupIndex)], executedIds);
  if (candidates.empty()) {
    for (size_t next = static_cast<size_t>(groupIndex) + 1; next < groups.size() && candidates.empty(); ++next) {
      if (groups[next]->Influences().empty()) continue;
      groupIndex = static_cast<int32_t>(next);
      // The executed ids belong to one group, so they are cleared on moving to another. With
      // groups {1, 2}, {} and {5}, finishing 2 skips the empty group, sets groupIndex to 2 and
      // begins 5.
      executedIds.clear();
      candidates = Candidates(groups[next], executedIds);
    }
    if (candidates.empty()) return false;
  }
  currentInfluenceId = candidates.front();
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
    // An unfinished influence ends the update here and is stepped again next time.
    if (!current->ExecuteStep({{phase, controller, current->GetLinkedCharacterId()}, step})) return;
    Vyr::Log(Vyr::LOG_TRACE, "DskInfluenceBattleStateSingle::Update -> Influence: %s, id: %d",
             current->GetName().c_str(), currentInfluenceId);
    executedIds.push_back(currentInfluenceId);
  }
  // A finished influence is not stepped again while the board winds down.
  currentInfluenceId = -1;
  if (BeginExecution(controller)) return;
  DskDungeon* arena = controller->GetArena();
  // While the arena is busy the state stays, and later updates ask BeginExecution again, so
  // influences added meanwhile still run before the round moves on.
  if (arena && arena->IsBusy()) return;
  MoveOn(controller);
}
