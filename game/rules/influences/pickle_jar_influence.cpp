/*
 * Adds up the damage the linked hero deals to monsters and pays mana when the sum reaches a
 * threshold. The turn-start phase clears both the sum and the fired flag; from then on each hit
 * goes through OnMonsterDamaged until the flag is set. OnCardDamagesMonster only lights the
 * influence and never changes the count.
 */
#include "game/rules/influences/pickle_jar_influence.h"

#include "engine/core/log_fail.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kDamageThreshold = "Damage threshold";
constexpr const char* kManaGain = "Mana gain";
}  // namespace

VYR_CLASS(DskPickleJarInfluence, DskInfluenceInstanceBase, IOnMonsterDamageInfluence)

void DskPickleJarInfluence::SetCounter(int32_t value) {
  // An unchanged value sends no notification, so resetting an already empty counter at turn start
  // is silent.
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

void DskPickleJarInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamageThreshold));
  DeclareParam(influenceClass, new ParamObjectInt(kManaGain));
}

void DskPickleJarInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  // Without this reset the jar would pay out once and then ignore every later hit.
  firedThisTurn_ = false;
  SetCounter(0);
  presentationTimer_.Set(kPresentationTime);
}

void DskPickleJarInfluence::OnMonsterDamaged(DskDungeon*, DskMonsterObj*, EmwDungObj* source, int32_t damage,
                                             int32_t, uint32_t) {
  auto* hero = Vyr::Cast<DskCharacterObj>(source);
  // Once fired, hits are no longer counted, so the counter stays at the value that paid out until
  // the next turn.
  if (firedThisTurn_ || !hero || hero->id != GetLinkedCharacterId() || !hero->authoritative || damage <= 0) return;
  SetCounter(GetCounter() + damage);
  // With a threshold of 15, hits of 9 and 8 bring the counter to 17 and pay once; the surplus of 2
  // is not carried over.
  if (GetCounter() < GetParamInt(kDamageThreshold, 15)) return;
  DskInfluenceSupport::PushCharacterMana(GetParamInt(kManaGain, 1), PilesOf(hero), true);
  firedThisTurn_ = true;
}

void DskPickleJarInfluence::OnCardDamagesMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext,
                                                 int32_t damage) {
  // Damage has to exceed block for any of it to count: against 5 block, 5 damage leaves the light
  // alone and 6 turns it on.
  if (!firedThisTurn_ && hero && hero->id == GetLinkedCharacterId() && monster && damage > monster->block)
    SetActive(true);
}
