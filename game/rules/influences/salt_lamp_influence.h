#pragma once
// A heroes' turn in which the owner killed nothing gives it the "salt_lamp_bonus" influence at the end
// of the following monsters' turn.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskSaltLampInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskSaltLampInfluence)
 public:
  static constexpr const char* kBonusClassName = "salt_lamp_bonus";

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool ExecuteStep(const DskInfluenceStep& step) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context) override;
  int32_t GetKillsThisTurn() const { return killsThisTurn_; }

 private:
  int32_t killsThisTurn_ = 0;
};
