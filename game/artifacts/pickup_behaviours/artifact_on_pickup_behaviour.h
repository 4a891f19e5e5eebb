#pragma once
#include "game/blocks/card_filter.h"
#include "game/content/artifact_behaviour.h"

class DskCharacterInstanceBase;

// A behaviour that acts once when its artifact is gained live (never on replay).
class DskArtifactOnPickupBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskArtifactOnPickupBehaviour)
 public:
  using DskArtifactBehaviour::DskArtifactBehaviour;
  virtual void OnPickup(DskCharacterInstanceBase* hero) = 0;
};
