/*
 * Takes its card matching from the replaying parent but overrides the use request hook, so a use
 * leads to filtered additions rather than a second play. It adds no field of its own, so the
 * filter has only inherited state and its arguments to go by.
 */
#pragma once
#include <cstdint>

#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"
#include "game/influences/play_card_multiple/play_specific_card_multiple_influence.h"

// Never replays: the tracked card's additions of "Blocked card type" are dropped instead.
class DskSurpressCardAddInfluence : public DskPlaySpecificCardMultipleInfluence, public IFilterCardAddInfluence {
  VYR_DECLARE_CLASS(DskSurpressCardAddInfluence)
 public:
  using DskPlaySpecificCardMultipleInfluence::DskPlaySpecificCardMultipleInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCardUseRequested(DskCardInstance* card) override;
  void FilterAddedCard(DskCardAddRequest* request, DskCardInstance* card) override;
  // The notice that a card has reached a pile needs no answer, as the dropping is done in
  // FilterAddedCard.
  void OnCardAddedToPile(DskCharacterDungeonComponent*, DskCardInstance*, uint8_t) override {}
};
