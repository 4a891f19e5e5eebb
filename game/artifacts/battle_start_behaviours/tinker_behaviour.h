#pragma once
#include <string>

#include "engine/core/ref_obj.h"
#include "game/artifacts/battle_start_behaviours/battle_start_behaviours_shared.h"
#include "game/content/artifact_behaviour.h"
#include "game/content/influence_class.h"
#include "game/influences/influence_instance.h"

class DskArtifactInstance;
class DskCharacterObj;

// Gives the hero the influences that the influence-push blocks of the card named by the artifact
// instance's parameter would give.
class DskTinkerBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskTinkerBehaviour)
 public:
  // Blocks nested deeper below the card class are not looked at.
  static constexpr int kSearchDepth = 8;

  explicit DskTinkerBehaviour(std::string name = "unnamed");
  ~DskTinkerBehaviour() override;

  DskInfluenceList GetCard(DskArtifactInstance* artifact, DskCharacterObj* figure);
};
