#pragma once
// The next time the hero's discard pile is shuffled into its draw pile the hero gains counter mana,
// once.
#include "engine/core/object.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskAddManaWhenDeckIsShuffledInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskAddManaWhenDeckIsShuffledInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
};
