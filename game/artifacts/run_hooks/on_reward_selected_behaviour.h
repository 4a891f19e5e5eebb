#pragma once
#include "engine/core/class_registry.h"
#include "engine/core/object.h"
#include "game/artifacts/reward_option.h"
#include "game/content/artifact_behaviour.h"
#include "game/content/artifact_class.h"
#include "game/content/artifact_instance.h"
#include "game/torments/torments.h"

class DskCharacterInstanceBase;

// Acts each time the player takes a reward; the option is the hook's own copy.
class DskOnRewardSelectedBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskOnRewardSelectedBehaviour)
 public:
  using DskArtifactBehaviour::DskArtifactBehaviour;
  virtual void OnRewardSelected(DskCharacterInstanceBase* hero, DskRewardOption option) = 0;
};
