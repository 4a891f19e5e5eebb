#pragma once
// On a monster (pushed as "speed_up_monster_actions"): actions that follow each other within 4 s
// play faster and faster.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskSpeedUpMonsterActionsInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskSpeedUpMonsterActionsInfluence)
 public:
  static constexpr const char* kClassName = "speed_up_monster_actions";
  // Seconds without an action after which the chain starts again.
  static constexpr float kChainTimeout = 4.0f;

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
  bool IsShownInBar() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void Tick(IDskRunningBattle* controller) override;

  // The monster starts an action: the factor by which that action's controller durations are
  // multiplied; the action joins the chain.
  float StartAction();
  // The same factor, leaving the chain as it is.
  float GetSpeedFactor() const;

  int32_t GetChainLength() const { return chainLength_; }
  float GetTimeSinceLastAction() const { return timeSinceLastAction_; }

 private:
  int32_t chainLength_ = 0;
  float lastArenaTime_ = 0.0f;
  float timeSinceLastAction_ = 0.0f;
};

namespace DskDungeonHelpers {
// The monster's "speed_up_monster_actions" influence, or null.
DskSpeedUpMonsterActionsInfluence* FindSpeedUpMonsterActionsInfluence(DskDungeon* arena, DskMonsterObj* monster);
}  // namespace DskDungeonHelpers
