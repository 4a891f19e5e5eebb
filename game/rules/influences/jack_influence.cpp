/*
 * Tracks whether the linked hero played a card in the current turn and pays two resources when the
 * heroes' turn ends without one. The turn-start phase clears cardUsed_, a play-card event sets it,
 * and the turn-end execution tests it. The outcome goes to the stream as one byte, from which
 * DecodeExecution repeats the effects but gives no resources.
 */
#include "game/rules/influences/jack_influence.h"

#include <cstdint>

#include "engine/storage/file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/resource_influences.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;
using namespace DskResourceInfluencesShared;

namespace {
constexpr const char* kScrewName = "Screw Name";
constexpr const char* kScrewCount = "Screw Count";
constexpr const char* kCoresName = "Cores Name";
constexpr const char* kCoresCount = "Cores Count";
}  // namespace

VYR_CLASS(DskJackInfluence, DskInfluenceInstanceBase)

void DskJackInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectString(kScrewName));
  DeclareParam(influenceClass, new ParamObjectInt(kScrewCount));
  DeclareParam(influenceClass, new ParamObjectString(kCoresName));
  DeclareParam(influenceClass, new ParamObjectInt(kCoresCount));
}

int DskJackInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  // Kinds are compared by address, and the match is what makes the cast below valid. The base
  // class still gets the event in either case.
  if (event->kind == &DskEventPlayCard::kKind) {
    DskCharacterObj* hero = static_cast<DskEventPlayCard*>(event)->context.character;
    if (hero && hero->id == GetLinkedCharacterId()) cardUsed_ = true;
  }
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskJackInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  if (!cardUsed_) SetActive(true);
}

void DskJackInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase == PHASE_TURN_START) {
    cardUsed_ = false;
    return;
  }
  // Cleared before the early return, so a turn with a card played encodes 0 and not the result of
  // an earlier payment.
  paid_ = false;
  if (execution.phase != PHASE_HEROES_TURN_END || cardUsed_) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  TriggerOwnerEffects(arena);
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  GiveResource(arena, hero, GetParamString(kScrewName, "screws"), GetParamInt(kScrewCount, 4));
  GiveResource(arena, hero, GetParamString(kCoresName, "cores"), GetParamInt(kCoresCount, 1));
  paid_ = true;
  // Marks the turn as settled: another turn-end execution before the next turn start pays nothing,
  // and Tick stops activating the influence.
  cardUsed_ = true;
}

void DskJackInfluence::EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_HEROES_TURN_END) WriteByte(stream, paid_ ? 1 : 0);
}

void DskJackInfluence::DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) {
  uint8_t paid = 0;
  // A failed read counts like an unpaid turn, so no effects run.
  if (execution.phase != PHASE_HEROES_TURN_END || !ReadByte(stream, paid) || paid != 1) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}
