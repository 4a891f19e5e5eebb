#pragma once
// An artifact behaviour that only carries how much HP a gemstone is worth.
#include <cstdint>

#include "game/rules/content/artifact_behaviour.h"

class DskThumbLancetBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskThumbLancetBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using DskArtifactBehaviour::DskArtifactBehaviour;
  uint16_t hpForGemstone = 1;
};
