#pragma once
// Acts at the end of the heroes' turn on the mana the hero has left.
#include <cstdint>

#include "game/rules/influences/card_add_influences.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskOnManaLeftInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnManaLeftInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  virtual void OnManaLeft(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) = 0;
};
