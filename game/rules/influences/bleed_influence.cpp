/*
 * Turns "Damage" times counter into a hit on the linked hero at the end of the heroes' turn. The
 * executing peer arrives through BeginExecute and the others through DecodeExecution, and both end
 * in StrikeHero. The forecast uses the same StrikeAmount, so the two agree on the amount.
 */
#include "game/rules/influences/bleed_influence.h"

#include "engine/storage/file.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/self_damage_influences.h"

using namespace DskInfluenceSupport;
using namespace DskSelfDamageInfluencesShared;

namespace {
constexpr const char* kDamage = "Damage";
constexpr int kPiercingExtra = 3;
}  // namespace

VYR_CLASS(DskBleedInfluence, DskInfluenceInstanceBase, IModifyIncomingDamageInfluence)

void DskBleedInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamage));
  DeclareParam(influenceClass, new ParamObjectBool(kPiercing));
}

int64_t DskBleedInfluence::StrikeAmount() {
  // Multiplies in 64 bits before narrowing. Damage 2 at counter 5 gives 10.
  return To16Bits(int64_t(GetParamInt(kDamage, 1)) * GetCounter());
}

DskPredictedDamage DskBleedInfluence::AddToForecast(const DskPredictedDamage& predicted) {
  DskPredictedDamage result = predicted;
  const int part = GetParamBool(kPiercing, false) ? kPiercingExtra : kPlainExtra;
  // Adds to what other influences have already put into this slot, and saturates instead of
  // wrapping.
  result.amounts[part] = AddSaturated(result.amounts[part], StrikeAmount());
  return result;
}

void DskBleedInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_HEROES_TURN_END) StrikeHero(execution);
}

// Reads nothing from the stream, since the strike is worked out from the influence's own state.
void DskBleedInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_HEROES_TURN_END) StrikeHero(execution);
}

void DskBleedInfluence::StrikeHero(const DskInfluenceExecution& execution) {
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* hero = FindHero(arena, execution.linkedCharacterId);
  TriggerOwnerEffects(arena);
  NotifyUsed();
  // Each peer shows the effects, but only the one with authority over the hero queues the hit;
  // otherwise it would land once per machine.
  if (!hero || !hero->authoritative) return;
  QueueHeroHit(arena, hero, StrikeAmount(), GetParamBool(kPiercing, false), hero->id, kSelfHitSwoosh,
               hero->GetControllersEndTime());
}

DskPredictedDamage DskBleedInfluence::ModifyIncomingDamage(DskDungeon*, DskCharacterObj* hero,
                                                           const DskPredictedDamage& predicted) {
  if (!hero || hero->id != GetLinkedCharacterId()) return predicted;
  return AddToForecast(predicted);
}
