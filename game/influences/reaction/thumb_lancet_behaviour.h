#pragma once
#include <cstdint>

#include "game/content/artifact_behaviour.h"
#include "game/influences/influence_instance.h"

// An artifact behaviour that only carries how much HP a gemstone is worth.
class DskThumbLancetBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskThumbLancetBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using DskArtifactBehaviour::DskArtifactBehaviour;
  uint16_t hpForGemstone = 1;
};
