/*
 * Changes how many cards the linked hero draws at the start of a turn, for a limited number of
 * turns or without a limit. Init reads the limit, ModifyTurnDraw answers with the adjusted count,
 * and each turn-start execution uses up one turn until ShouldBeRemoved reports the end.
 */
#include "game/rules/influences/modify_card_draw_influence.h"

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/turn_phase_influences.h"

using namespace DskInfluenceSupport;
using namespace DskTurnPhaseInfluencesShared;

namespace {
constexpr const char* kTurns = "Turns";
}  // namespace

VYR_CLASS(DskModifyCardDrawInfluence, DskInfluenceInstanceBase, IModifyBeginTurnDrawInfluence)

void DskModifyCardDrawInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kChange));
  DeclareParam(influenceClass, new ParamObjectInt(kTurns));
}

void DskModifyCardDrawInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  // The base is initialised first, since the parameter read below depends on the influence class.
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  const int32_t turns = GetParamInt(kTurns, -1);
  // A "Turns" of 0 or less means no limit. The flag is needed because turnsLeft_ is 0 in that case
  // too and would otherwise look like an expired limit.
  hasTurnLimit_ = turns >= 1;
  turnsLeft_ = hasTurnLimit_ ? turns : 0;
}

int32_t DskModifyCardDrawInfluence::ModifyTurnDraw(DskCharacterObj* hero, int32_t count) {
  if (!hero || hero->id != GetLinkedCharacterId()) return count;
  // With "Change" 1 and counter 2, a draw of 5 becomes 7.
  return count + ParamTimesCounter(kChange, 1);
}

bool DskModifyCardDrawInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return (hasTurnLimit_ && turnsLeft_ < 1) || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskModifyCardDrawInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  NotifyUsed();
  TriggerOwnerEffects(ArenaOf(execution.controller));
  presentationTimer_.Set(kPresentationTime);
  // With "Turns" 2, the second turn start brings this to 0 and the influence becomes removable.
  if (hasTurnLimit_) --turnsLeft_;
}

// Shows the use and the owner effects but does not count down turnsLeft_.
void DskModifyCardDrawInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START) return;
  NotifyUsed();
  TriggerOwnerEffects(ArenaOf(execution.controller));
}
