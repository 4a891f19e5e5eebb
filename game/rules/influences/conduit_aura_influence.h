#pragma once
// Each draw strikes the "Number of monsters" nearest monsters for "Damage multiplier" x counter, as
// DskGritInfluence does, without its block.
#include <cstdint>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/on_draw_card_influence.h"

class DskConduitAuraInfluence : public DskOnDrawCardInfluence {
  VYR_DECLARE_CLASS(DskConduitAuraInfluence)
 public:
  using DskOnDrawCardInfluence::DskOnDrawCardInfluence;
  void Tick(IDskRunningBattle* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCardDrawn(DskDungeon* arena) override;
  int32_t GetPendingStrikes() const { return pendingStrikes_; }

 private:
  int32_t pendingStrikes_ = 0;
};
