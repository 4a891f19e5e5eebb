/*
 * Runs a subclass's change to a mark in one chosen phase and presents it if something happened.
 * BeginExecute compares the phase with ActingPhase, calls ModifyMark and acts on its answer.
 * IncrementMark is a ready-made step for subclasses: it finds the mark by name, checks that its
 * bearer lives and lets the server add the stacks.
 */
#include "game/rules/influences/modify_mark_at_turn_begin_influence.h"

#include "engine/core/log_fail.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/mark_influence.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;
using namespace DskMarkInfluenceShared;

namespace {
constexpr const char* kAtEndRound = "At end round";

DskMonsterObj* LivingMonster(DskDungeon* arena, uint32_t id) {
  // Id 0 means no monster and is never looked up.
  auto* monster = arena && id != 0 ? Vyr::Cast<DskMonsterObj>(arena->GetObjectById(id)) : nullptr;
  return monster && !monster->IsDead() ? monster : nullptr;
}
}  // namespace

VYR_CLASS(DskModifyMarkAtTurnBeginInfluence, DskInfluenceInstanceBase)

void DskModifyMarkAtTurnBeginInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
  DeclareParam(influenceClass, new ParamObjectBool(kAtEndRound));
}

void DskModifyMarkAtTurnBeginInfluence::SetCounter(int32_t value) {
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

int32_t DskModifyMarkAtTurnBeginInfluence::ActingPhase() const {
  return GetParamBool(kAtEndRound, false) ? PHASE_MONSTERS_TURN_END : PHASE_TURN_START;
}

std::string DskModifyMarkAtTurnBeginInfluence::MarkName() const {
  return GetParamString(kInfluenceName, kDefaultMarkName);
}

void DskModifyMarkAtTurnBeginInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != ActingPhase()) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  // On false the timer stays at zero, so an influence that did nothing shows no effects and
  // reports no use.
  if (!ModifyMark(arena)) return;
  presentationTimer_.Set(kPresentationTime);
  NotifyUsed();
  TriggerOwnerEffects(arena);
}

bool DskModifyMarkAtTurnBeginInfluence::IncrementMark(DskDungeon* arena, DskInfluenceInstanceBase** found) {
  const std::string name = MarkName();
  DskInfluenceInstanceBase* mark = DskMarks::FindMark(arena, name);
  // A mark's linked character is the monster that bears it, so a mark on a dead monster counts as
  // none.
  DskMonsterObj* monster = mark ? LivingMonster(arena, mark->GetLinkedCharacterId()) : nullptr;
  if (!monster) return false;
  // Filled in before the stacks are added, so the caller has the mark even if CreateMark then
  // fails.
  if (found) *found = mark;
  TriggerTargetEffects(arena, {monster});
  // Off the server the call is skipped and the method still returns true, so the effects play
  // there while the stacks stay unchanged.
  if (arena->IsServer() && !DskMarks::CreateMark(arena, name, monster, GetCounter())) {
    return Vyr::Fail("DskModifyMarkAtTurnBeginInfluence::IncrementMark -> cannot find %s", name.c_str());
  }
  return true;
}
