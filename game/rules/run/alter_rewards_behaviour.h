/*
 * Declares the abstract interface through which an artifact behaviour edits a list of rewards.
 */
#pragma once
// Changes the rewards a won battle offers, in place.
#include <vector>

#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/run/reward_option.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/run/torment_instance.h"

class DskCharacterInstanceBase;

class DskAlterRewardsBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskAlterRewardsBehaviour)
 public:
  using DskArtifactBehaviour::DskArtifactBehaviour;
  // The list is passed by reference, so options added, removed or changed here reach the caller
  // directly.
  virtual void AlterRewards(DskCharacterInstanceBase* hero, std::vector<DskRewardOption>& rewards) = 0;
};
