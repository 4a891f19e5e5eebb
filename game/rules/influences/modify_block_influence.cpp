/*
 * Grants block to the linked hero in one execution phase and offers a check for card requests of a
 * given type. BeginExecute asks GetBlockChange for the amount, queues it and then reports the use;
 * DecodeExecution repeats the use and effects alone. The phase and the amount are virtual, so
 * derived influences can change when and how much without rewriting the execution.
 */
#include "game/rules/influences/modify_block_influence.h"

#include <cstdint>
#include <optional>

#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kChange = "Change";
}  // namespace

namespace DskModifyBlockInfluenceShared {

bool IsTypedUseRequest(Vyr::VyrEvent* event, DskInfluenceInstanceBase* influence) {
  // The kind is compared first because the cast below is valid for this event type alone.
  if (event->kind != &DskEventPlayCard::kKind) return false;
  const DskCardContext& context = static_cast<DskEventPlayCard*>(event)->context;
  DskInfluenceClass* cls = influence->GetInfluenceClass();
  // Without an influence class the wanted type falls back to 0.
  const uint8_t type = cls ? cls->GetParamValue<ParamObjectCardType>(kCardType, 0) : 0;
  return context.character && context.character->id == influence->GetLinkedCharacterId() && context.cardClass &&
         context.cardClass->type == type;
}

}  // namespace DskModifyBlockInfluenceShared

VYR_CLASS(DskModifyBlockInfluence, DskInfluenceInstanceBase)

// ---- DskModifyBlockInfluence ----

void DskModifyBlockInfluence::SetCounter(int32_t value) {
  // Setting the value it already has returns early, so it is not reported as a use.
  if (value == GetCounter()) return;
  NotifyUsed();
  DskInfluenceInstanceBase::SetCounter(value);
}

bool DskModifyBlockInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskModifyBlockInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kChange));
}

void DskModifyBlockInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Cleared first, so an execution that grants nothing leaves no presentation time behind.
  presentationTimer_.Set(0.0f);
  if (execution.phase != GetExecutionPhase()) return;
  const std::optional<int32_t> change = GetBlockChange(execution);
  if (!change) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* owner = FindHero(arena, execution.linkedCharacterId);
  // GetBlockChange can be overridden, so the hero and a zero amount are checked again; the effects
  // below run in either case.
  if (owner && *change != 0) QueueBlock(owner, *change, true);
  TriggerOwnerEffects(arena);
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
}

void DskModifyBlockInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase != GetExecutionPhase()) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}

std::optional<int32_t> DskModifyBlockInfluence::GetBlockChange(const DskInfluenceExecution& execution) {
  if (!FindHero(ArenaOf(execution.controller), execution.linkedCharacterId)) return std::nullopt;
  // "Change" 3 with counter 2 gives 6. A product of 0 becomes no value, which makes BeginExecute
  // stop before any effect or use.
  const int32_t amount = ParamTimesCounter(kChange, 0);
  if (amount == 0) return std::nullopt;
  return amount;
}
