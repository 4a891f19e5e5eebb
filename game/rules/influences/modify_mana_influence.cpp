/*
 * Adds a fixed change to one hero's turn mana and, unless persistent, uses up one counter at turn
 * start. ModifyTurnMana is a pure calculation; BeginExecute does the counting and the effects, and
 * DecodeExecution repeats the effects without counting.
 */
#include "game/rules/influences/modify_mana_influence.h"

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/turn_phase_influences.h"

using namespace DskInfluenceSupport;
using namespace DskTurnPhaseInfluencesShared;

namespace {
constexpr const char* kPersistent = "Persistent";
}  // namespace

VYR_CLASS(DskModifyManaInfluence, DskInfluenceInstanceBase, IModifyManaInfluence)

void DskModifyManaInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kChange));
  DeclareParam(influenceClass, new ParamObjectBool(kPersistent));
}

void DskModifyManaInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  persistent_ = GetParamBool(kPersistent, false);
}

void DskModifyManaInfluence::SetCounter(int32_t value) {
  // Setting the same value again returns early, so it does not report a use.
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskModifyManaInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // Zero removes a persistent influence too, so that kind also needs a nonzero counter to stay.
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

int32_t DskModifyManaInfluence::ModifyTurnMana(DskDungeon*, DskCharacterObj* hero, int32_t mana) {
  // The counter does not scale the change: "Change" 2 with counter 3 adds 2 mana, not 6.
  return hero && hero->id == GetLinkedCharacterId() ? mana + GetParamInt(kChange, 0) : mana;
}

void DskModifyManaInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Cleared before the phase test so that other phases leave no presentation time running.
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
  // Going from 1 to 0 here is what makes ShouldBeRemoved true.
  if (!persistent_) SetCounter(GetCounter() - 1);
  presentationTimer_.Set(kPresentationTime);
}

void DskModifyManaInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}
