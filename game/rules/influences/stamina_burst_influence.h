#pragma once
// While charges remain, any card of the owner costs nothing while it is targeted and is offered
// whatever the hero's mana.
#include <cstdint>

#include "game/rules/board/card_context_cache.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/play_card_multiple_influence.h"

class DskStaminaBurstInfluence : public DskPlayCardMultipleInfluence, public IModifyCostCheckInfluence {
  VYR_DECLARE_CLASS(DskStaminaBurstInfluence)
 public:
  using DskPlayCardMultipleInfluence::DskPlayCardMultipleInfluence;
  // A fall is reported as a stamina change.
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return GetCounter() > 1; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool IsTrackedCard(DskCardInstance*) override { return GetCounter() > 0; }
  void OnCardSelected(DskCardInstance* card) override;
  void OnCardUseRequested(DskCardInstance*) override { SetCounter(GetCounter() - 1); }
  void OnCardDeselected(DskCardInstance* card) override;
  bool IgnoresCostCheck(DskCardContext context) override;

 private:
  int16_t savedCost_ = 0;
};
