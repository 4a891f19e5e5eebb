/*
 * Changes a hero's turn mana by a scaled counter, with separate switches for the owner and for
 * everyone else. At turn start it plays the owner effects and waits for a timer, after which a
 * non-permanent influence clears its counter and so becomes due for removal.
 */
#include "game/rules/influences/add_mana_influence.h"

#include "engine/storage/file.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/turn_mana_influences.h"

using namespace DskInfluenceSupport;
using namespace DskTurnManaInfluencesShared;

namespace {
constexpr const char* kPermanent = "Permanent";
constexpr const char* kApplyToSelf = "ApplyToSelf";
constexpr const char* kApplyToOthers = "ApplyToOthers";
}  // namespace

VYR_CLASS(DskAddManaInfluence, DskInfluenceInstanceBase, IModifyManaInfluence)

void DskAddManaInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kPermanent));
  DeclareParam(influenceClass, new ParamObjectFloat(kMultiplier));
  DeclareParam(influenceClass, new ParamObjectBool(kApplyToSelf));
  DeclareParam(influenceClass, new ParamObjectBool(kApplyToOthers));
}

bool DskAddManaInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

int32_t DskAddManaInfluence::ModifyTurnMana(DskDungeon*, DskCharacterObj* hero, int32_t mana) {
  if (!hero) return mana;
  const bool owner = hero->id == GetLinkedCharacterId();
  const bool applies = owner ? GetParamBool(kApplyToSelf, false) : GetParamBool(kApplyToOthers, false);
  // A counter of 3 with a multiplier of 0.5 adds floor(1.5) = 1 mana. An undeclared multiplier
  // counts as 0 and adds nothing.
  return applies ? mana + FloorTimes(GetCounter(), GetParamFloat(kMultiplier, 0.0f)) : mana;
}

void DskAddManaInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Resetting first keeps a timer from an earlier execution from delaying phases that show
  // nothing.
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
}

bool DskAddManaInfluence::ExecuteStep(const DskInfluenceStep& step) {
  if (!presentationTimer_.CountDown(step.frameTime)) return false;
  // The counter is cleared only after the timer has run out, so it keeps its value during the
  // presentation. Permanence is the default when the parameter is absent.
  if (step.phase == PHASE_TURN_START && !GetParamBool(kPermanent, true)) SetCounter(0);
  return true;
}

// Replays the effects and the notice only; counter and timer are left alone.
void DskAddManaInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}
