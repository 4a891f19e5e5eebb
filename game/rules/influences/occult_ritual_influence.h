/*
 * Declares a card-play influence that holds two separate numbers: the visible counter, which grows
 * by the charges, and a private total of reactions that travels in the encoded state.
 */
#pragma once
// Gains "Charges per play" on its counter for every card use its hero asks for.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/on_play_card_influence.h"

class DskOccultRitualInfluence : public DskOnPlayCardInfluence {
  VYR_DECLARE_CLASS(DskOccultRitualInfluence)
 public:
  using DskOnPlayCardInfluence::DskOnPlayCardInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool EncodeState(Vyr::File* stream) override;
  bool DecodeState(Vyr::File* stream) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnPlayCard(DskDungeon* arena) override;
  int32_t GetReactionsSeen() const { return reactionsSeen_; }

 private:
  // Grows by one per reaction whatever the charges: three plays at 2 charges add 6 to the counter
  // but 3 here.
  int32_t reactionsSeen_ = 0;
};
