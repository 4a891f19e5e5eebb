/*
 * Pays activations at turn start and turns the number paid into a single draw request for the
 * linked hero. The request goes to the parents as an event, and the effects and the use follow
 * only when something was paid.
 */
#include "game/rules/influences/modify_card_draw_contraption.h"

#include <cstdint>

#include "game/rules/board/battle_events.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

VYR_CLASS(DskModifyCardDrawContraption, DskContraptionInfluence)

void DskModifyCardDrawContraption::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareContraptionParams(influenceClass);
}

bool DskModifyCardDrawContraption::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskContraptionInfluence::ShouldBeRemoved(arena);
}

void DskModifyCardDrawContraption::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  DskDungeon* arena = ArenaOf(execution.controller);
  if (execution.phase != PHASE_TURN_START || GetCounter() <= 0 || !FindHero(arena, GetLinkedCharacterId())) return;
  int32_t paid = 0;
  // The number of attempts is fixed before the first payment, so a counter that changes during the
  // loop does not alter it.
  for (int32_t attempts = GetCounter(); attempts > 0; --attempts) {
    if (!TryActivate(arena)) break;
    ++paid;
  }
  // With counter 3 and a failure on the second attempt, paid is 1 and one card is requested; a
  // failure on the first ends here with no presentation time.
  if (paid == 0) return;
  DskEventDrawCards draw(this, GetLinkedCharacterId(), paid);
  SendEventToParents(&draw);
  TriggerOwnerEffects(arena);
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
}
