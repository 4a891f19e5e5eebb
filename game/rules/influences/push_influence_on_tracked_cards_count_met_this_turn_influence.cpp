/*
 * Counts the linked hero's card uses of one type over a turn and pushes a named influence if the
 * count fits. Play events raise the counter, the turn-start phase sets it to 0, and the end of the
 * monsters' turn tests it. The result is therefore decided after all of the heroes' plays, not at
 * the moment the count is reached. Tick uses the same test to show whether the condition holds
 * right now.
 */
#include "game/rules/influences/push_influence_on_tracked_cards_count_met_this_turn_influence.h"

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/log_fail.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/turn_phase_influences.h"

using namespace DskInfluenceSupport;
using namespace DskTurnPhaseInfluencesShared;

namespace {
constexpr const char* kExpectedCount = "Cards expected count";
constexpr const char* kCardType = "Card type";
constexpr const char* kCanExceed = "Can exceed count";
}  // namespace

VYR_CLASS(DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence, DskOnTrackedCardsPlayedThisTurnInfluence)

void DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kExpectedCount));
  DeclareParam(influenceClass, new ParamObjectCardType(kCardType));
  DeclareParam(influenceClass, new ParamObjectBool(kCanExceed));
  DeclareParam(influenceClass, new ParamObjectString(kInfluenceName));
}

int DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventPlayCard::kKind) {
    const DskCardContext& context = static_cast<DskEventPlayCard*>(event)->context;
    DskInfluenceClass* cls = GetInfluenceClass();
    // The card type falls back to 1 when there is no class to read it from.
    const uint8_t type = cls ? cls->GetParamValue<ParamObjectCardType>(kCardType, 1) : 1;
    // Uses by other heroes are not counted, nor are events whose context has no card class.
    if (context.character && context.character->id == GetLinkedCharacterId() && context.cardClass &&
        context.cardClass->type == type)
      SetCounter(GetCounter() + 1);
  }
  return DskOnTrackedCardsPlayedThisTurnInfluence::ProcessEvent(event);
}

bool DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence::IsCountMet() {
  const int32_t expected = GetParamInt(kExpectedCount, 1);
  // With an expected count of 2, a third card still qualifies if exceeding is allowed; otherwise
  // only exactly 2 does.
  return GetParamBool(kCanExceed, true) ? GetCounter() >= expected : GetCounter() == expected;
}

void DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence::Tick(IDskRunningBattle* controller) {
  DskOnTrackedCardsPlayedThisTurnInfluence::Tick(controller);
  // When exceeding is not allowed, the light goes out again as soon as one card too many is
  // played.
  SetActive(IsCountMet());
}

void DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // The reset has to wait for turn start, because the count is still needed at the end of the
  // monsters' turn.
  if (execution.phase == PHASE_TURN_START)
    SetCounter(0);
  else if (execution.phase == PHASE_MONSTERS_TURN_END && IsCountMet())
    OnTrackedCardsCountMet(execution);
}

void DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence::OnTrackedCardsCountMet(
    const DskInfluenceExecution& execution) {
  DskDungeon* arena = ArenaOf(execution.controller);
  // The notification and the owner effects come before the lookup, so they happen even if no
  // influence of that name exists.
  NotifyUsed();
  TriggerOwnerEffects(arena);
  const std::string name = GetParamString(kInfluenceName, "other_shoe_bonus");
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  DskInfluenceClass* cls = manager ? manager->FindByName(name.c_str()) : nullptr;
  // A name the manager doesn't know is reported as a failure and nothing is pushed.
  if (!cls) {
    return Vyr::Fail<void>(
        "DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence::OnTrackedCardsCountMet -> Influence %s not found",
        name.c_str());
  }
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  DskInfluenceController* influences = arena ? arena->GetInfluenceController() : nullptr;
  // The push is made only in the execution that belongs to this influence's own hero, and only if
  // that hero is found in the arena.
  if (!hero || execution.linkedCharacterId != GetLinkedCharacterId() || !influences) return;
  DskInfluenceSupport::PushNewInfluence(cls, hero, influences, std::nullopt);
}
