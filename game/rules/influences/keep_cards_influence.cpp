/*
 * Answers yes when asked whether its living hero keeps the hand, and spends one counter step per
 * turn-end execution unless "Infinite" is set. KeepsCardsInHand does not look at the counter, so
 * the influence goes on working until it is removed. DecodeExecution repeats the effects without
 * changing the counter or reading the stream.
 */
#include "game/rules/influences/keep_cards_influence.h"

#include "engine/storage/file.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kInfinite = "Infinite";
}  // namespace

VYR_CLASS(DskKeepCardsInfluence, DskInfluenceInstanceBase, IKeepCardsInHand)

void DskKeepCardsInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectBool(kInfinite));
}

bool DskKeepCardsInfluence::ShowsCounter() { return !GetParamBool(kInfinite, false); }

bool DskKeepCardsInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // A counter of 2 drops to 1 and then to 0 over two ends of the heroes' turn, after which this
  // test removes the influence.
  if (!GetParamBool(kInfinite, false) && GetCounter() < 1) return true;
  return DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

bool DskKeepCardsInfluence::KeepsCardsInHand(DskCharacterObj* hero) {
  return IsLiving(hero) && hero->id == GetLinkedCharacterId();
}

void DskKeepCardsInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_HEROES_TURN_END) return;
  if (!GetParamBool(kInfinite, false)) SetCounter(GetCounter() - 1);
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
}

void DskKeepCardsInfluence::DecodeExecution(Vyr::File*, const DskInfluenceExecution& execution) {
  if (execution.phase != PHASE_HEROES_TURN_END) return;
  TriggerOwnerEffects(ArenaOf(execution.controller));
  NotifyUsed();
}
