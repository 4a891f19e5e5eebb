#pragma once
// Tracks cards as DskPlaySpecificCardMultipleInfluence does but never replays them: the tracked
// card's additions of "Blocked card type" are dropped instead.
#include <cstdint>

#include "game/rules/content/card_instance.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/play_specific_card_multiple_influence.h"

class DskSuppressCardAddInfluence : public DskPlaySpecificCardMultipleInfluence, public IFilterCardAddInfluence {
  VYR_DECLARE_CLASS(DskSuppressCardAddInfluence)
 public:
  using DskPlaySpecificCardMultipleInfluence::DskPlaySpecificCardMultipleInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCardUseRequested(DskCardInstance* card) override;
  void FilterAddedCard(DskCardAddRequest* request, DskCardInstance* card) override;
  void OnCardAddedToPile(DskCharacterDungeonComponent*, DskCardInstance*, uint8_t) override {}
};
