/*
 * Declares the hook by which an artifact behaviour edits the reward list of a won battle for a
 * given hero.
 */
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

// Changes the rewards a won battle offers, in place.
class DskAlterRewardsBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskAlterRewardsBehaviour)
 public:
  using DskArtifactBehaviour::DskArtifactBehaviour;
  // The list is shared by reference, so a behaviour that runs later sees the options earlier ones
  // added or removed.
  virtual void AlterRewards(DskCharacterInstanceBase* hero, std::vector<DskRewardOption>& rewards) = 0;
};
