/*
 * Makes card draws strike monsters, splitting the work between the draw hook and Tick.
 */
#pragma once
#include <cstdint>

#include "game/influences/influence_instance.h"
#include "game/influences/on_draw_card/on_draw_card_influence.h"

// The strikes of a draw without the block.
class DskConduitAuraInfluence : public DskOnDrawCardInfluence {
  VYR_DECLARE_CLASS(DskConduitAuraInfluence)
 public:
  using DskOnDrawCardInfluence::DskOnDrawCardInfluence;
  void Tick(DskBattleControllerBase* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCardDrawn(DskDungeon* arena) override;
  int32_t GetPendingStrikes() const { return pendingStrikes_; }

 private:
  // A count rather than a flag, so draws that follow each other quickly do not lose strikes.
  int32_t pendingStrikes_ = 0;
};
