#pragma once
// Acts once when the player leaves the reward screen, with the taken options marked.
#include <vector>

#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/run/reward_option.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/run/torment_instance.h"

class DskCharacterInstanceBase;

class DskOnRewardsSelectedBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskOnRewardsSelectedBehaviour)
 public:
  using DskArtifactBehaviour::DskArtifactBehaviour;
  virtual void OnRewardsSelected(DskCharacterInstanceBase* hero, const std::vector<DskRewardOption>& rewards) = 0;
};
