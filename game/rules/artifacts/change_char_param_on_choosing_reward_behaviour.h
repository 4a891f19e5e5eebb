/*
 * Joins the shared parameter-change base to the hook that is called with one selected option.
 */
#pragma once
// Changes the parameter each time an option of the kind is taken.
#include <string>

#include "game/rules/artifacts/reward_behaviours.h"
#include "game/rules/run/reward_option.h"
#include "game/rules/run/on_reward_selected_behaviour.h"
#include "game/rules/run/run_hooks.h"

class DskCharacterInstanceBase;

// The template argument names the hook whose OnRewardSelected is overridden here; the kind to
// match and the change to apply are inherited.
class DskChangeCharParamOnChoosingRewardBehaviour
    : public DskChangeParamOnRewardBehaviourBase<DskOnRewardSelectedBehaviour> {
  VYR_DECLARE_CLASS(DskChangeCharParamOnChoosingRewardBehaviour)
 public:
  explicit DskChangeCharParamOnChoosingRewardBehaviour(std::string name = "unnamed");
  ~DskChangeCharParamOnChoosingRewardBehaviour() override;

  void OnRewardSelected(DskCharacterInstanceBase* hero, DskRewardOption option) override;
};
