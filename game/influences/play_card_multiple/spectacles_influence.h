#pragma once
#include <cstdint>

#include "engine/core/geometry.h"
#include "game/blocks/card_context_cache.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"
#include "game/influences/play_card_multiple/play_card_multiple_influence.h"

// Every "Play count"-th card with "Card tag" is played twice; the replay counts as the first use of
// the next cycle.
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
