/*
 * Changes card costs for one turn by recording each change and taking it back. BeginExecute picks
 * cards through ChooseCards at the turn start, writes the new costs and notes the differences in
 * changedCards_; at the end of the heroes' turn it calls Revert, which walks that list and empties
 * it. The owner effects don't depend on IsExecutedLocally, but the cards are touched only where it
 * holds.
 */
#include "game/rules/influences/change_card_cost_influence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kCostAddition = "Cost addition";
constexpr const char* kCostMultiplier = "Cost multiplier";
}  // namespace

VYR_CLASS(DskChangeCardCostInfluence, DskInfluenceInstanceBase)

int32_t DskChangeCardCostInfluence::NewCost(int32_t cost) const {
  const float value = GetParamFloat(kCostAddition, 0.0f) + float(cost) * GetParamFloat(kCostMultiplier, 1.0f);
  // An addition of 1 and a multiplier of 0.5 turn cost 5 into 3.5 and then 3. An addition of -3
  // with a multiplier of 1 turns cost 2 into -1, held at 0.
  return DskSaturate<int16_t>(std::floor(std::max(0.0f, value)));
}

std::vector<DskCardInstance*> DskChangeCardCostInfluence::ChooseCards(IDskRunningBattle* controller) {
  std::vector<DskCardInstance*> chosen;
  DskCharacterDungeonComponent* piles =
      PilesOf(FindHero(controller ? controller->GetArena() : nullptr, GetLinkedCharacterId()));
  if (!piles) return chosen;
  // Cards whose cost would stay the same are left out, so they use up none of the counter.
  for (DskCardInstance* card : piles->Pile(PILE_HAND))
    if (NewCost(GetCost(card)) != GetCost(card)) chosen.push_back(card);
  return chosen;
}

void DskChangeCardCostInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  lastPhase_ = execution.phase;
  presentationTimer_.Set(0.0f);
  if (execution.phase == PHASE_TURN_START) {
    TriggerOwnerEffects(execution.controller ? execution.controller->GetArena() : nullptr);
    NotifyUsed();
    presentationTimer_.Set(kPresentationTime);
  }
  // Only the hero's own machine changes the hero's cards.
  if (!IsExecutedLocally()) return;
  if (execution.phase == PHASE_TURN_START) {
    std::vector<DskCardInstance*> cards = ChooseCards(execution.controller);
    // Shuffling before the cut makes the choice random: with 5 cards and a counter of 2, any two
    // may remain. A negative counter keeps none.
    if (GetCounter() < int32_t(cards.size())) {
      Vyr::Shuffle(Vyr::SharedRandomEngine(), cards.begin(), cards.end());
      cards.resize(std::max(GetCounter(), 0));
    }
    for (DskCardInstance* card : cards) {
      const int32_t cost = GetCost(card);
      const int32_t next = NewCost(cost);
      // Card 7 going from cost 5 to 3 is stored as 0xFFFE0007, the high half being -2 in 16 bits.
      // Keeping the difference rather than the old cost lets other changes made during the turn
      // survive the undo.
      changedCards_.push_back(uint32_t(card->GetInstanceId()) | (uint32_t(uint16_t(int16_t(next - cost))) << 16));
      SetCost(card, next);
    }
  } else if (execution.phase == PHASE_HEROES_TURN_END) {
    Revert(execution.controller);
  }
}

void DskChangeCardCostInfluence::Revert(IDskRunningBattle* controller) {
  DskCharacterDungeonComponent* piles =
      PilesOf(FindHero(controller ? controller->GetArena() : nullptr, GetLinkedCharacterId()));
  if (!piles) return;
  // A card that has left every pile is reported and skipped, so the others still get their cost back.
  for (uint32_t entry : changedCards_) {
    const auto id = uint16_t(entry & 0xFFFFu);
    // The signed cast brings the minus back: 0xFFFE is -2 again, and 3 - (-2) gives 5.
    const auto change = int16_t(uint16_t(entry >> 16));
    if (DskCardInstance* card = piles->FindCardInstance(id))
      SetCost(card, GetCost(card) - change);
    else
      Vyr::Log(Vyr::LOG_WARNING,
               "DskChangeCardCostInfluence -> Card was modified but wasn't found when modification should be "
               "reversed (card %u)",
               unsigned(id));
  }
  // Emptying the list keeps a change from being undone twice.
  changedCards_.clear();
}

void DskChangeCardCostInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectFloat(kCostAddition));
  DeclareParam(influenceClass, new ParamObjectFloat(kCostMultiplier));
}
