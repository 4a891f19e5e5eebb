/*
 * Limits how many cards the heroes may play, with the influence counter as the number of uses
 * left. The shared base fills the counter from the party size on its first tick with a controller
 * and refills it at the end of the monsters' turn. Card uses reach the counter by two paths:
 * OnMultiplayerCardUse takes one at once, while in single player Tick subtracts the played-card
 * events gathered in cardsPlayed_. One derived influence ends the turn when the uses run out, the
 * other bars a card type until they do.
 */
#include "game/rules/influences/card_limit_influences.h"

#include <algorithm>

#include "engine/storage/file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/influences/running_battle.h"

namespace {

constexpr const char* kCardType = "Card type";
constexpr const char* kTurns[3] = {"Turns 1 player", "Turns 2 players", "Turns 3 players"};
constexpr int32_t kTurnsFallback[3] = {4, 7, 10};

}  // namespace

VYR_CLASS(DskMultiplayerCardUseInfluence, DskInfluenceInstanceBase, IMultiplayerCardUseInfluence,
          ICantBePlayedInfluence)
VYR_CLASS(DskSinisterReverenceInfluence, DskMultiplayerCardUseInfluence)
VYR_CLASS(DskMagicBarrierInfluence, DskMultiplayerCardUseInfluence)

// ---- DskMultiplayerCardUseInfluence ----

void DskMultiplayerCardUseInfluence::SetUsesLeft(int32_t value) {
  // An unchanged count stops here, so ticks without a played card send no events.
  if (value == GetCounter()) return;
  NotifyUsed();
  DskEventCardPlayabilityChanged changed(this);
  SendEventToParents(&changed);
  if (value == 0) TriggerOwnerEffects(DskDungeon::GetCurrentArena());
  // The store comes last, so GetCounter still returns the old count while the calls above run.
  DskInfluenceInstanceBase::SetCounter(value);
}

void DskMultiplayerCardUseInfluence::RefreshUseLimit(IDskRunningBattle* controller) {
  // The limit is set once; without a controller limitSet_ stays false and a later tick tries
  // again.
  if (limitSet_ || !controller) return;
  std::vector<Vyr::Object*> heroes;
  controller->GetCharacters(heroes);
  const size_t count = heroes.size();
  // Two heroes read index 1, "Turns 2 players" with 7 as the fallback; no heroes or more than
  // three take kDefaultUseLimit.
  useLimit_ = count >= 1 && count <= 3 ? GetParamInt(kTurns[count - 1], kTurnsFallback[count - 1]) : kDefaultUseLimit;
  SetUsesLeft(useLimit_);
  limitSet_ = true;
}

void DskMultiplayerCardUseInfluence::Tick(IDskRunningBattle* controller) {
  RefreshUseLimit(controller);
  DskInfluenceInstanceBase::Tick(controller);
}

bool DskMultiplayerCardUseInfluence::EncodeState(Vyr::File* stream) {
  if (!DskInfluenceInstanceBase::EncodeState(stream)) return false;
  uint32_t uses = uint32_t(GetCounter());
  return stream->WriteU32Array(&uses, 1) == 1;
}

bool DskMultiplayerCardUseInfluence::DecodeState(Vyr::File* stream) {
  if (!DskInfluenceInstanceBase::DecodeState(stream)) return false;
  uint32_t uses = 0;
  if (stream->ReadU32Array(&uses, 1) != 1) return false;
  // Going through SetUsesLeft lets a decoded count send the same notices as a local change.
  SetUsesLeft(int32_t(uses));
  return true;
}

void DskMultiplayerCardUseInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // The timer is cleared for every phase, so only the refill below leaves presentation time to
  // run.
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_MONSTERS_TURN_END) return;
  SetUsesLeft(useLimit_);
  presentationTimer_.Set(DskInfluenceSupport::kPresentationTime);
}

int DskMultiplayerCardUseInfluence::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &DskEventCardPlayed::kKind) ++cardsPlayed_;
  return DskInfluenceInstanceBase::ProcessEvent(event);
}

void DskMultiplayerCardUseInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  for (const char* name : kTurns) DeclareParam(influenceClass, new ParamObjectInt(name));
}

// ---- DskSinisterReverenceInfluence ----

bool DskSinisterReverenceInfluence::OnMultiplayerCardUse(DskCardContext) {
  if (GetCounter() < 1) return false;
  SetUsesLeft(std::max(GetCounter() - 1, 0));
  if (GetCounter() < 1) limitReached_ = true;
  return true;
}

void DskSinisterReverenceInfluence::Tick(IDskRunningBattle* controller) {
  // The base runs first so that the limit is in place before played cards are subtracted from it.
  DskMultiplayerCardUseInfluence::Tick(controller);
  if (!controller) return;
  if (controller->IsSinglePlayer()) {
    // The turn ends when a use takes the last one, not again in every frame without uses.
    const bool used = cardsPlayed_ > 0;
    // With 4 uses left and 1 card played, 3 remain; 5 cards played would give -1, which max turns
    // into 0.
    SetUsesLeft(std::max(GetCounter() - cardsPlayed_, 0));
    if (used && GetCounter() < 1) limitReached_ = true;
    cardsPlayed_ = 0;
  }
  // Both paths set limitReached_, so a co-op use that took the last one ends the turn here, on the
  // next tick with a controller. Clearing the flag keeps it to one request.
  if (limitReached_) {
    // The player turn ends as on the screen's request.
    DskEventForceEndTurn endTurn(this, 1);
    controller->ProcessEvent(&endTurn);
    limitReached_ = false;
  }
  if (GetCounter() <= 0) {
    DskAchievementEvents::SinisterReverenceLimitReached reached;
    DskGameEvents::Post(&reached);
  }
}

// ---- DskMagicBarrierInfluence ----

bool DskMagicBarrierInfluence::IsBarredType(const DskCardContext& context) const {
  const uint8_t barred =
      GetInfluenceClass() ? GetInfluenceClass()->GetParamValue<ParamObjectCardType>(kCardType, 1) : uint8_t{1};
  return context.cardClass && context.cardClass->type == barred;
}

bool DskMagicBarrierInfluence::CanBePlayed(DskCardContext context) {
  // While uses remain, a context without a card class is refused as well, since its type can't be
  // checked.
  return GetCounter() <= 0 || (context.cardClass && !IsBarredType(context));
}

bool DskMagicBarrierInfluence::OnMultiplayerCardUse(DskCardContext context) {
  // A barred card is refused before the subtraction and so costs no use; at zero the barrier is
  // down and its type passes.
  if (GetCounter() > 0 && IsBarredType(context)) return false;
  SetUsesLeft(std::max(GetCounter() - 1, 0));
  return true;
}

void DskMagicBarrierInfluence::Tick(IDskRunningBattle* controller) {
  DskMultiplayerCardUseInfluence::Tick(controller);
  if (!controller || !controller->IsSinglePlayer()) return;
  SetUsesLeft(std::max(GetCounter() - cardsPlayed_, 0));
  cardsPlayed_ = 0;
}

void DskMagicBarrierInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectCardType(kCardType));
  DskMultiplayerCardUseInfluence::DeclareParams(influenceClass);
}
