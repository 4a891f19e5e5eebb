#pragma once
// Changes the parameter when the reward screen is left with an option of the kind untaken (once,
// however many there are).
#include <string>
#include <vector>

#include "game/rules/artifacts/reward_behaviours.h"
#include "game/rules/run/reward_option.h"
#include "game/rules/run/on_rewards_selected_behaviour.h"
#include "game/rules/run/run_hooks.h"

class DskCharacterInstanceBase;

class DskChangeCharParamOnSkippingRewardBehaviour
    : public DskChangeParamOnRewardBehaviourBase<DskOnRewardsSelectedBehaviour> {
  VYR_DECLARE_CLASS(DskChangeCharParamOnSkippingRewardBehaviour)
 public:
  explicit DskChangeCharParamOnSkippingRewardBehaviour(std::string name = "unnamed");
  ~DskChangeCharParamOnSkippingRewardBehaviour() override;

  void OnRewardsSelected(DskCharacterInstanceBase* hero, const std::vector<DskRewardOption>& rewards) override;
  // Whether an option of the kind is still untaken.
  bool Skips(const std::vector<DskRewardOption>& rewards) const;
};
