#pragma once
// Every "Play count"-th card with "Card tag" is played twice; the replay counts as the first use of
// the next cycle.
#include <cstdint>

#include "game/rules/board/card_context_cache.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/influences/play_card_multiple_influence.h"

class DskSpectaclesInfluence : public DskPlayCardMultipleInfluence {
  VYR_DECLARE_CLASS(DskSpectaclesInfluence)
 public:
  using DskPlayCardMultipleInfluence::DskPlayCardMultipleInfluence;
  // The counter starts at "Play count".
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override { return DskInfluenceInstanceBase::ShouldBeRemoved(arena); }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool IsTrackedCard(DskCardInstance* card) override;
};
