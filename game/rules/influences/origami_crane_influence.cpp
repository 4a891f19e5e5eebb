/*
 * Holds the turn's outcome in one flag: a use request sets it, the turn-start phase clears it, and
 * Grant reads it. BeginExecute and DecodeExecution both end in Grant, and the encoded flag lets
 * the decoding side decide from the same value as the encoding side.
 */
#include "game/rules/influences/origami_crane_influence.h"

#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;
using namespace DskModifyBlockInfluenceShared;

VYR_CLASS(DskOrigamiCraneInfluence, DskModifyBlockInfluence)

void DskOrigamiCraneInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectCardType(kCardType));
}

void DskOrigamiCraneInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // The flag must be cleared before the first use request of the new turn, or last turn's use
  // would still withhold the block.
  if (execution.phase == PHASE_TURN_START) {
    presentationTimer_.Set(kPresentationTime);
    cardTypeUsed_ = false;
  }
  Grant(execution.phase, execution.controller);
}

void DskOrigamiCraneInfluence::Grant(int32_t phase, IDskRunningBattle* controller) {
  // Both callers pass whatever phase they are given, so this test alone keeps block from being
  // granted at turn start.
  if (cardTypeUsed_ || phase != PHASE_HEROES_TURN_END) return;
  DskDungeon* arena = ArenaOf(controller);
  if (!arena) return;
  for (DskCharacterObj* hero : arena->GetCharacters())
    if (hero->IsAlive() && !hero->IsDead()) QueueBlock(hero, GetCounter(), true);
  TriggerOwnerEffects(arena);
  NotifyUsed();
}

int DskOrigamiCraneInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  // Later matching requests in the same turn change nothing and send no second notification.
  if (!cardTypeUsed_ && IsTypedUseRequest(event, this)) {
    cardTypeUsed_ = true;
    NotifyUsed();
  }
  return DskModifyBlockInfluence::ProcessEvent(event);
}

void DskOrigamiCraneInfluence::Tick(IDskRunningBattle* controller) {
  DskModifyBlockInfluence::Tick(controller);
  // Lit for as long as the block can still be earned this turn.
  if (IsExecutedLocally()) SetActive(!cardTypeUsed_);
}

void DskOrigamiCraneInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution&) {
  WriteByte(stream, cardTypeUsed_ ? 1 : 0);
}

void DskOrigamiCraneInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  uint8_t used = 0;
  // If the byte can't be read, the flag stays as it was and nothing is granted.
  if (!ReadByte(stream, used)) return;
  // The sent flag must replace the local one before Grant tests it.
  cardTypeUsed_ = used != 0;
  Grant(execution.phase, execution.controller);
}
