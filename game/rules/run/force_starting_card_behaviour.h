#pragma once
// Binds its artifact to the deck card whose instance id the artifact instance's parameter holds.
#include <cstdint>
#include <string>

#include "game/rules/content/artifact_behaviour.h"

class DskArtifactInstance;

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
