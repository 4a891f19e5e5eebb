#pragma once
// Gives the hero the influences that the influence-push blocks of the card named by the artifact
// instance's parameter would give.
#include <string>

#include "engine/core/ref_obj.h"
#include "game/rules/artifacts/battle_start_behaviours.h"
#include "game/rules/content/artifact_behaviour.h"

class DskArtifactInstance;
class DskCharacterObj;

class DskTinkerBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskTinkerBehaviour)
 public:
  // Blocks nested deeper below the card class are not looked at.
  static constexpr int kSearchDepth = 8;

  explicit DskTinkerBehaviour(std::string name = "unnamed");
  ~DskTinkerBehaviour() override;

  DskInfluenceList GetCard(DskArtifactInstance* artifact, DskCharacterObj* figure);
};
