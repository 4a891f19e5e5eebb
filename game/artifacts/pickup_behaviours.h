#pragma once
// Artifact behaviours the run events ask when an artifact is gained: the pick-up hook, and the
// behaviour that binds an artifact to one card of the deck.
#include <cstdint>
#include <string>

#include "game/content/artifact_behaviour.h"

class DskCharacterInstanceBase;
class DskArtifactInstance;

// A behaviour that acts once when its artifact is gained live (never on replay).
class DskArtifactOnPickupBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskArtifactOnPickupBehaviour)
 public:
  using DskArtifactBehaviour::DskArtifactBehaviour;
  virtual void OnPickup(DskCharacterInstanceBase* hero) = 0;
};

// Binds its artifact to the deck card whose instance id the artifact instance's parameter holds.
class DskForceStartingCardBehaviour : public DskArtifactBehaviour, public IArtifactBehaviourOverrideDescription {
  VYR_DECLARE_CLASS(DskForceStartingCardBehaviour)
 public:
  explicit DskForceStartingCardBehaviour(std::string name);
  ~DskForceStartingCardBehaviour() override;

  // The bound card's id: the parameter as a decimal number with an optional leading "-". An empty
  // parameter logs and gives 0; no digit after the sign or a value outside 16 bits gives -1.
  static int16_t GetCardId(const DskArtifactInstance& instance);

  // The class's description with the bound card's title, or an empty title when the holding hero
  // or the card is not found.
  std::string GetOverrideDescription(DskArtifactInstance& instance) override;
};
