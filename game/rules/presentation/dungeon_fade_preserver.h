#pragma once
// A board object that darkens the scene for a while: the scene multiplies its light by the
// object's light factor, which fades from full light down to the object's depth and back.
#include "dungeon/scene/dung_obj.h"

class DskDungeonFadePreserver : public EmwDungObj {
  VYR_DECLARE_CLASS(DskDungeonFadePreserver)
 public:
  // Registers with the current scene and starts fading in. A strength of 1 darkens fully; the
  // further it is from 1, the less (0 and 2 leave the light as it is).
  DskDungeonFadePreserver(float strength, float fadeInTime, float fadeOutTime);

  // Starts the fade back once the fade-in time has passed, and leaves the board after both times.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  float GetLightFactor() override { return from + (to - from) * progress; }

  float depth = 1.0f;  // the light factor at full strength
  float fadeIn = 1.0f, fadeOut = 1.0f;
  float from = 1.0f, to = 1.0f;
  float rate = 1.0f;  // progress per second
  float progress = 1.0f;
  bool fadingOut = false;
  float elapsed = 0;

 private:
  void StartFade(float time, float fromFactor, float toFactor);
};
