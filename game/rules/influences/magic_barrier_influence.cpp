/*
 * Refuses cards of one type while uses are left and lets other cards wear those uses down.
 * CanBePlayed answers without changing anything; OnMultiplayerCardUse checks again and takes one
 * use per accepted card, while Tick subtracts cardsPlayed_ in single-player battles.
 */
#include "game/rules/influences/magic_barrier_influence.h"

#include <algorithm>
#include <cstdint>

#include "game/rules/board/battle_events.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/running_battle.h"

namespace {
constexpr const char* kCardType = "Card type";
}  // namespace

VYR_CLASS(DskMagicBarrierInfluence, DskMultiplayerCardUseInfluence)

bool DskMagicBarrierInfluence::IsBarredType(const DskCardContext& context) const {
  const uint8_t barred =
      GetInfluenceClass() ? GetInfluenceClass()->GetParamValue<ParamObjectCardType>(kCardType, 1) : uint8_t{1};
  return context.cardClass && context.cardClass->type == barred;
}

bool DskMagicBarrierInfluence::CanBePlayed(DskCardContext context) {
  // While uses are left, a context without a card class is refused too; this needs its own test
  // because IsBarredType returns false for it.
  return GetCounter() <= 0 || (context.cardClass && !IsBarredType(context));
}

bool DskMagicBarrierInfluence::OnMultiplayerCardUse(DskCardContext context) {
  if (GetCounter() > 0 && IsBarredType(context)) return false;
  SetUsesLeft(std::max(GetCounter() - 1, 0));
  return true;
}

void DskMagicBarrierInfluence::Tick(IDskRunningBattle* controller) {
  DskMultiplayerCardUseInfluence::Tick(controller);
  if (!controller || !controller->IsSinglePlayer()) return;
  SetUsesLeft(std::max(GetCounter() - cardsPlayed_, 0));
  // Reset so that the next Tick does not subtract the same cards again: 3 uses and 2 cards leave
  // 1, and it stays 1 until another card is played.
  cardsPlayed_ = 0;
}

void DskMagicBarrierInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectCardType(kCardType));
  DskMultiplayerCardUseInfluence::DeclareParams(influenceClass);
}
