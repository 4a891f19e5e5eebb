#pragma once
// Adds counter cards per "crystals" counter of the hero to the next turn draw, for the hero ("Add to
// self") and the other heroes ("Add to others").
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskFeederBeltInfluence : public DskInfluenceInstanceBase, public IModifyBeginTurnDrawInfluence {
  VYR_DECLARE_CLASS(DskFeederBeltInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ModifyTurnDraw(DskCharacterObj* hero, int32_t count) override;
  int32_t GetExtraDraw() const { return extraDraw_; }

 private:
  int32_t extraDraw_ = 0;
};
