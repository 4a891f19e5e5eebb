#pragma once
// Changes the locations the location screen offers, in place, drawing from the screen's engine.
#include <vector>

#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/run/run_hooks.h"

class DskLocationClassInstance;

class DskAlterLocationsBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskAlterLocationsBehaviour)
 public:
  using DskArtifactBehaviour::DskArtifactBehaviour;
  virtual void AlterLocations(std::vector<DskLocationClassInstance*>& locations, Vyr::RandomEngine& engine) = 0;
};
