#pragma once
// The small board object that switches the particle effects of a dependent action effect (see
// DskActionFXHierEffectTrackingInfluence) with its influence's state and ends them with it.
#include <cstdint>
#include <vector>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/ref_obj.h"

class DskActionFXHierEffectTrackingInfluenceTracker : public EmwDungObj {
  VYR_DECLARE_CLASS(DskActionFXHierEffectTrackingInfluenceTracker)
 public:
  // Emission follows the influence each frame; once it is gone the effects die and the tracker
  // leaves at the next update.
  bool UpdateObj(float dt, EmwDungeonBase* dungeon) override;

  Vyr::WeakRef figure;     // the EmwVisualBaseObj carrying the effects
  Vyr::WeakRef influence;  // the dependent object
  std::vector<uint8_t> frontIds;
  std::vector<uint8_t> backIds;
};
