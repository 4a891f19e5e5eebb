/*
 * Joins the inherited replay with a filter on cards being added. The hooks for the use and for its
 * replay mark the span the filter cares about, and the remembered card is the state they share.
 * The reference is dropped when the replay is reported, so a later addition can no longer be
 * matched to that card through it.
 */
#pragma once
#include <cstdint>

#include "engine/core/geometry.h"
#include "game/blocks/card_context_cache.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"
#include "game/influences/play_card_multiple/play_specific_card_multiple_influence.h"

// Replays, and both the use and its replay lose their additions of "Blocked card type".
class DskPlaySpecificCardMultipleAndSurpressCardAddInfluence : public DskPlaySpecificCardMultipleInfluence,
                                                               public IFilterCardAddInfluence {
  VYR_DECLARE_CLASS(DskPlaySpecificCardMultipleAndSurpressCardAddInfluence)
 public:
  using DskPlaySpecificCardMultipleInfluence::DskPlaySpecificCardMultipleInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCardUseRequested(DskCardInstance* card) override;
  void OnCardReplayed(DskCardInstance* card) override { lastUsedCard_ = Vyr::WeakRef(); }
  void FilterAddedCard(DskCardAddRequest* request, DskCardInstance* card) override;
  void OnCardAddedToPile(DskCharacterDungeonComponent*, DskCardInstance*, uint8_t) override {}

 private:
  // Weak, so that remembering the card does not by itself keep it alive; empty on a new instance
  // and again after each replay.
  Vyr::WeakRef lastUsedCard_;
};
