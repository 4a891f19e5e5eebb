#pragma once
// What an artifact does: each artifact class lists behaviours that the run code asks, at fixed
// points of a run, whether they are of a given hook kind. Behaviours are shared by every hero that
// holds the artifact and keep no state of a run.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/dyn_group.h"

class DskArtifactInstance;

class DskArtifactBehaviour : public Vyr::DynGroupHelper<Vyr::Object> {
  VYR_DECLARE_CLASS(DskArtifactBehaviour)
 public:
  explicit DskArtifactBehaviour(std::string name);
  ~DskArtifactBehaviour() override;

  // True when the name is not empty and holds only A-Z, a-z, 0-9 and "_"; otherwise logs an error.
  virtual bool Validate();
};

// Mixed into a behaviour that words its artifact's description itself.
class IArtifactBehaviourOverrideDescription {
  VYR_DECLARE_INTERFACE(IArtifactBehaviourOverrideDescription)
 public:
  // The description of that copy of the artifact; empty leaves the class's own description.
  virtual std::string GetOverrideDescription(DskArtifactInstance& instance) = 0;
};
