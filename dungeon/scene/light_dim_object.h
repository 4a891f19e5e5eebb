#pragma once
// Dims the board's light and brings it back over its duration: the dimming eases out with a slight
// overshoot to its depth by the middle and returns the same way, then the object leaves the board
// and the brightness it found is restored.
#include "dungeon/scene/dung_obj.h"

class DskLightDimObject : public EmwDungObj {
  VYR_DECLARE_CLASS(DskLightDimObject)
 public:
  // The light left at once when the dim starts, and the level it comes back to by its end.
  static constexpr float kFloor = 0.4f;
  static constexpr float kRise = 0.4f;

  explicit DskLightDimObject(float durationSeconds = 0.0f);
  // Joins the scene's fade-preserved objects on the first update; leaves the board once the
  // duration has passed, the scene then back at full light.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // What the scene multiplies its light by: 0.4 at once, easing back to about 0.8.
  float GetLightFactor() override;

  float duration;
  float elapsed = 0.0f;
  bool registered = false;
};
