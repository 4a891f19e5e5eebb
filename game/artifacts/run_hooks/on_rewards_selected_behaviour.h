#pragma once
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/object.h"
#include "game/artifacts/reward_option.h"
#include "game/content/artifact_behaviour.h"
#include "game/content/artifact_class.h"
#include "game/content/artifact_instance.h"
#include "game/torments/torments.h"

class DskCharacterInstanceBase;

// Acts once when the player leaves the reward screen, with the taken options marked.
class DskOnRewardsSelectedBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskOnRewardsSelectedBehaviour)
 public:
  using DskArtifactBehaviour::DskArtifactBehaviour;
  virtual void OnRewardsSelected(DskCharacterInstanceBase* hero, const std::vector<DskRewardOption>& rewards) = 0;
};
