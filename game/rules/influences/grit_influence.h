#pragma once
// Each draw gives every hero played on this machine "Block" x counter and a strike at the "Number
// of monsters" nearest monsters for "Damage multiplier" x counter; a strike waits while any of its
// targets is busy.
#include <cstdint>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/on_draw_card_influence.h"

class DskGritInfluence : public DskOnDrawCardInfluence {
  VYR_DECLARE_CLASS(DskGritInfluence)
 public:
  using DskOnDrawCardInfluence::DskOnDrawCardInfluence;
  void Tick(IDskRunningBattle* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCardDrawn(DskDungeon* arena) override;
  int32_t GetPendingStrikes() const { return pendingStrikes_; }

 private:
  int32_t pendingStrikes_ = 0;
};
