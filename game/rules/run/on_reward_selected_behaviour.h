#pragma once
// Acts each time the player takes a reward; the option is the hook's own copy.
#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/run/reward_option.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/run/torment_instance.h"

class DskCharacterInstanceBase;

class DskOnRewardSelectedBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskOnRewardSelectedBehaviour)
 public:
  using DskArtifactBehaviour::DskArtifactBehaviour;
  virtual void OnRewardSelected(DskCharacterInstanceBase* hero, DskRewardOption option) = 0;
};
