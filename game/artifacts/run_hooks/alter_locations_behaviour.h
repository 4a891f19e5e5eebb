#pragma once
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/object.h"
#include "game/artifacts/reward_option.h"
#include "game/content/artifact_behaviour.h"
#include "game/content/artifact_class.h"
#include "game/content/artifact_instance.h"
#include "game/torments/torments.h"

namespace Vyr {
class RandomEngine;
}
class DskLocationClassInstance;

// Changes the locations the location screen offers, in place, drawing from the screen's engine.
class DskAlterLocationsBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskAlterLocationsBehaviour)
 public:
  using DskArtifactBehaviour::DskArtifactBehaviour;
  virtual void AlterLocations(std::vector<DskLocationClassInstance*>& locations, Vyr::RandomEngine& engine) = 0;
};
