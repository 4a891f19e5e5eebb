#pragma once
// Makes a companion's maximum and current hit points grow by "Max HP change" on every floor it
// gains, while its artifact is neither used nor lost.
#include <cstdint>
#include <string>

#include "game/rules/content/artifact_behaviour.h"

class DskEndlessCompanionBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskEndlessCompanionBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskEndlessCompanionBehaviour(std::string name);
  ~DskEndlessCompanionBehaviour() override;
  int32_t maxHpChange = 1;
};
