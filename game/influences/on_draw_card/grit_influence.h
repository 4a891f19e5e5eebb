#pragma once
#include <cstdint>

#include "game/influences/influence_instance.h"
#include "game/influences/on_draw_card/on_draw_card_influence.h"

// Each draw gives every hero played on this machine "Block" x counter and a strike at the "Number
// of monsters" nearest monsters for "Damage multiplier" x counter; a strike waits while any of its
// targets is busy.
class DskGritInfluence : public DskOnDrawCardInfluence {
  VYR_DECLARE_CLASS(DskGritInfluence)
 public:
  using DskOnDrawCardInfluence::DskOnDrawCardInfluence;
  void Tick(DskBattleControllerBase* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCardDrawn(DskDungeon* arena) override;
  int32_t GetPendingStrikes() const { return pendingStrikes_; }

 private:
  int32_t pendingStrikes_ = 0;
};
