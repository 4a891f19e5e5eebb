/*
 * Combines the replaying class with the card-add hook; one weak reference links the two, set when
 * a use is requested and read by the filter.
 */
#pragma once
// Replays cards as DskPlaySpecificCardMultipleInfluence does, and both the use and its replay lose
// their additions of "Blocked card type".
#include <cstdint>

#include "game/rules/board/card_context_cache.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/play_specific_card_multiple_influence.h"

class DskPlaySpecificCardMultipleAndSuppressCardAddInfluence : public DskPlaySpecificCardMultipleInfluence,
                                                               public IFilterCardAddInfluence {
  VYR_DECLARE_CLASS(DskPlaySpecificCardMultipleAndSuppressCardAddInfluence)
 public:
  using DskPlaySpecificCardMultipleInfluence::DskPlaySpecificCardMultipleInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCardUseRequested(DskCardInstance* card) override;
  // Ends the filtering for the remembered card; without this, its later additions would be dropped
  // too, even with no replay waiting.
  void OnCardReplayed(DskCardInstance* card) override { lastUsedCard_ = Vyr::WeakRef(); }
  void FilterAddedCard(DskCardAddRequest* request, DskCardInstance* card) override;
  void OnCardAddedToPile(DskCharacterDungeonComponent*, DskCardInstance*, uint8_t) override {}

 private:
  // Weak, so remembering a card does not keep it alive.
  Vyr::WeakRef lastUsedCard_;
};
