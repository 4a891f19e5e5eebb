/*
 * In a chosen phase, tests the HP threshold and, when it is met, adds a multiple of this
 * influence's counter to another influence of the same character. BeginExecute makes the change
 * and notes in fired_ that it acted. EncodeExecution writes that flag for the heroes' turn end,
 * and DecodeExecution reads it to repeat the use notice and owner effects without changing a
 * counter itself.
 */
#include "game/rules/influences/change_influence_counter_on_hp_threshold_influence.h"

#include <cstdint>
#include <string>

#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/health_damage_influences.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;
using namespace DskHealthDamageInfluencesShared;

namespace {
constexpr const char* kChangeMultiplier = "Influence change multiplier";
constexpr const char* kInfluenceName = "Influence name";
constexpr const char* kOnTurnBegin = "On turn begin";
constexpr const char* kOnPlayerTurnEnd = "On player turn end";
constexpr const char* kDefaultThresholdTarget = "sacrifice_wrath";
}  // namespace

VYR_CLASS(DskChangeInfluenceCounterOnHpThresholdInfluence, DskOnHPBelowThresholdInfluence)

void DskChangeInfluenceCounterOnHpThresholdInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectFloat(kHPPercentage));
  DeclareParam(influenceClass, new ParamObjectInt(kChangeMultiplier));
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
  DeclareParam(influenceClass, new ParamObjectBool(kOnTurnBegin));
  DeclareParam(influenceClass, new ParamObjectBool(kOnPlayerTurnEnd));
}

void DskChangeInfluenceCounterOnHpThresholdInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Cleared before the early return, so a phase that does nothing cannot leave an earlier result
  // behind to be encoded.
  fired_ = false;
  presentationTimer_.Set(0.0f);
  // With both parameters off, which is their default, no phase matches and the influence stays
  // idle.
  const bool now = (execution.phase == PHASE_TURN_START && GetParamBool(kOnTurnBegin, false)) ||
                   (execution.phase == PHASE_HEROES_TURN_END && GetParamBool(kOnPlayerTurnEnd, false));
  DskDungeon* arena = ArenaOf(execution.controller);
  if (!now || !IsBelowThreshold(arena)) return;
  fired_ = true;
  presentationTimer_.Set(kPresentationTime);
  NotifyUsed();
  TriggerOwnerEffects(arena);
  std::string name = GetParamString(kInfluenceName, kDefaultThresholdTarget);
  // An empty name in the data gets the same default as a missing one, so the lookup below always
  // has a name.
  if (name.empty()) name = kDefaultThresholdTarget;
  DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
  // With multiplier 3, counter 4 and a target at 10, the new value is 10 + 3 x 4 = 22. The sum is
  // taken in 64 bits before Saturate narrows it. If the character lacks the target influence no
  // counter changes, though the effects above have already been triggered.
  if (DskInfluenceInstanceBase* target = influences ? influences->FindCharacterInfluence(name, GetLinkedCharacterId()) : nullptr)
    target->SetCounter(Saturate(target->GetCounter() + int64_t(GetParamInt(kChangeMultiplier, 3)) * GetCounter()));
}

void DskChangeInfluenceCounterOnHpThresholdInfluence::EncodeExecution(Vyr::File* stream,
                                                                      const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_HEROES_TURN_END) WriteByte(stream, fired_ ? 1 : 0);
}

void DskChangeInfluenceCounterOnHpThresholdInfluence::DecodeExecution(Vyr::File* stream,
                                                                      const DskInfluenceExecution& execution) {
  uint8_t fired = 0;
  // The phase is tested before the read because EncodeExecution writes its byte in this phase
  // only; reading in another phase would take a byte that belongs to something else.
  if (execution.phase != PHASE_HEROES_TURN_END || !ReadByte(stream, fired) || !fired) return;
  NotifyUsed();
  TriggerOwnerEffects(ArenaOf(execution.controller));
}
