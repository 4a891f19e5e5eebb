#pragma once
// Stamina, a counter on a hero that other effects raise: every full "Treshold" of it bursts into a
// "stamina_burst" and a card draw.
#include <cstdint>

#include "game/rules/influences/influence_instance_base.h"

class DskStaminaInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskStaminaInfluence)
 public:
  static constexpr const char* kBurstClassName = "stamina_burst";
  static constexpr const char* kCardBurstClassName = "card_burst";

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  // Reads "Treshold" and "Card drawn" once; a missing one leaves its field.
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  // A change short of a full threshold counts as a use.
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  // Gone at 0 once its highlight has ended.
  bool ShouldBeRemoved(DskDungeon* arena) override;
  // Bursts while the counter reaches the threshold, then the base handling.
  void Tick(IDskRunningBattle* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

  int32_t GetThreshold() const { return threshold_; }

 private:
  void DrawCards(IDskRunningBattle* controller);
  void PushStaminaBurst();

  int32_t threshold_ = 0;
  int32_t cardsDrawn_ = 0;
  bool badThresholdReported_ = false;
};
