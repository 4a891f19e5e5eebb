#pragma once
#include <cstdint>

#include "engine/core/object.h"
#include "game/influences/contraption_base.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// Acts at the end of the heroes' turn on the mana the hero has left.
class DskOnManaLeftInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnManaLeftInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  virtual void OnManaLeft(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) = 0;
};
