#pragma once
// A behaviour that acts once when its artifact is gained live (never on replay).
#include "game/rules/content/artifact_behaviour.h"

class DskCharacterInstanceBase;

class DskArtifactOnPickupBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskArtifactOnPickupBehaviour)
 public:
  using DskArtifactBehaviour::DskArtifactBehaviour;
  virtual void OnPickup(DskCharacterInstanceBase* hero) = 0;
};
