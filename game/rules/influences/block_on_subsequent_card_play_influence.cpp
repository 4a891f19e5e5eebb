/*
 * Counts down the linked hero's plays of cards with "Card tag" and queues block each time the
 * countdown runs out. The counter holds the plays still needed and is refilled at the turn start
 * and after each payout. Drag events only steer the active mark, which Tick refreshes from the
 * card being dragged. The armed state follows the turn phases and travels with the base state when
 * the influence is encoded.
 */
#include "game/rules/influences/block_on_subsequent_card_play_influence.h"

#include <string>

#include "engine/storage/field_stream.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kCardTag = "Card tag";
constexpr const char* kCardPlayCount = "Card play count";
constexpr const char* kBlockValue = "Block value";
constexpr const char* kDefaultEffect = "Default effect";
}  // namespace

VYR_CLASS(DskBlockOnSubsequentCardPlayInfluence, DskInfluenceInstanceBase)

void DskBlockOnSubsequentCardPlayInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kCardTag));
  DeclareParam(influenceClass, new ParamObjectInt(kCardPlayCount));
  DeclareParam(influenceClass, new ParamObjectInt(kBlockValue));
  DeclareParam(influenceClass, new ParamObjectBool(kDefaultEffect));
}

void DskBlockOnSubsequentCardPlayInfluence::Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) {
  DskInfluenceInstanceBase::Init(influenceClass, linkedCharacterId);
  // Runs after the base Init, which is given the class that the parameter belongs to.
  SetCounter(GetParamInt(kCardPlayCount, 1));
}

void DskBlockOnSubsequentCardPlayInfluence::SetArmed(int32_t armed) {
  armed_ = armed;
  // Marks the influence for sending and tells the parents even when the value stays the same.
  SetDirty(true);
  SendToParents(InfluenceInstanceChanged);
}

void DskBlockOnSubsequentCardPlayInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) {
    SetCounter(GetParamInt(kCardPlayCount, 1));
    SetArmed(1);
    NotifyUsed();
  } else if (execution.phase == PHASE_MONSTERS_TURN_END) {
    SetArmed(0);
    NotifyUsed();
  }
}

// Follows the executing peer's phases but sets only the armed state and leaves the counter alone.
void DskBlockOnSubsequentCardPlayInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_TURN_START && execution.phase != PHASE_MONSTERS_TURN_END) return;
  SetArmed(execution.phase == PHASE_TURN_START ? 1 : 0);
  NotifyUsed();
}

void DskBlockOnSubsequentCardPlayInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  // The weak reference yields null once the card is gone, so the mark also goes out if no drag end
  // arrives.
  SetActive(draggedCard_.GetAs<DskCardInstance>() != nullptr);
}

int DskBlockOnSubsequentCardPlayInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardDragBegin::kKind) {
    auto* drag = static_cast<DskEventCardDragBegin*>(event);
    const std::string tag = GetParamString(kCardTag, "");
    DskCharacterObj* hero = drag->context.character;
    if (hero && hero->id == GetLinkedCharacterId() && drag->card &&
        (tag.empty() || (drag->context.cardClass && drag->context.cardClass->HasTag(tag.c_str()))))
      draggedCard_ = Vyr::WeakRef(drag->card);
  } else if (event->kind == &DskEventCardDragEnd::kKind) {
    draggedCard_ = Vyr::WeakRef();
  } else if (event->kind == &DskEventCardPlayed::kKind) {
    const DskCardContext& context = static_cast<DskEventCardPlayed*>(event)->context;
    const std::string tag = GetParamString(kCardTag, "");
    if (!tag.empty() && context.cardClass && context.cardClass->HasTag(tag.c_str())) {
      DskDungeon* arena = context.dungeon ? context.dungeon : DskDungeon::GetCurrentArena();
      TriggerOwnerEffects(arena);
      DskCharacterObj* hero = context.character;
      if (IsLiving(hero) && hero->id == GetLinkedCharacterId()) {
        NotifyUsed();
        // With "Card play count" 3 the counter goes 2, 1, 0; the third play queues the block and
        // sets it back to 3. Plays left over from a turn do not carry on, because the turn start
        // refills the counter.
        SetCounter(GetCounter() - 1);
        if (GetCounter() <= 0) {
          const int32_t block = GetParamInt(kBlockValue, 1);
          // A block value of 0 or less queues nothing, yet the countdown still restarts.
          if (block > 0) QueueBlock(hero, block, GetParamBool(kDefaultEffect, false), 0, &context);
          SetCounter(GetParamInt(kCardPlayCount, 1));
        }
      }
    }
  }
  // The base class also gets the events handled above.
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

// One field list serves both writing and reading, so the two cannot drift apart in order.
template <class S>
bool DskBlockOnSubsequentCardPlayInfluence::Fields(S& s) {
  return s(armed_);
}

bool DskBlockOnSubsequentCardPlayInfluence::EncodeState(Vyr::File* stream) {
  return DskInfluenceInstanceBase::EncodeState(stream) && Vyr::WriteFields(stream, *this);
}

bool DskBlockOnSubsequentCardPlayInfluence::DecodeState(Vyr::File* stream) {
  // The base state comes first, as in EncodeState, and a failure there stops before armed_ is
  // read.
  return DskInfluenceInstanceBase::DecodeState(stream) && Vyr::ReadFields(stream, *this);
}
