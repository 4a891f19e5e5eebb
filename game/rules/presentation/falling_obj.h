#pragma once
// Something dropping from the top of the view onto a board point: a burning meteor with its smoke,
// glow and flickering light, darkening the scene while it falls, or a plain rock. Half a second
// after it starts it lands (sound, crumble, crater, optionally a shockwave) and leaves the board.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"

class EmwPartFXObj;

// The glow of something coming down onto the board, `time` seconds from its landing (negative
// before it): dark at -1, orange from -0.8, 16 units wide until -0.5, then shrinking by 15 a second.
void DskSetApproachGlow(EmwDungObj& object, float time);
// How far above its board point a falling thing is drawn `time` seconds after the start of its
// fall: the point's screen height at 0, none at 0.5.
float DskDropHeight(EmwDungeonBase* scene, float x, float y, float time);

class DskFallingObj : public EmwDungObj, public Vyr::Allocator<DskFallingObj, 32, 4, DskFallingObj> {
  VYR_DECLARE_CLASS(DskFallingObj)
 public:
  enum Kind : int32_t { KIND_METEOR = 1, KIND_ROCK = 2 };
  enum State : int32_t { STATE_NONE = 0, STATE_STARTED = 1, STATE_FALLING = 2 };
  static constexpr uint32_t kRockSprite = 400;
  static constexpr uint32_t kMeteorSprite = 0x1A8;
  static constexpr uint32_t kFlareSprite = 0x161;
  static constexpr uint32_t kLightMapSprite = 0xFF;
  // Seconds from the start of the fall to the impact.
  static constexpr float kImpactTime = 0.5f;
  static constexpr const char* kSmokeEffect = "effects\\meteoric_smoke.vyr";
  static constexpr const char* kCrumbleEffect = "effects\\avalange_crumble_fx.vyr";

  DskFallingObj();

  // Places the object and starts its fall; a meteor darkens the scene and lights up while it lasts.
  // The creator may then set the shockwave fields, and inserts the object.
  void Start(EmwDungeonBase* scene, int32_t kind, float x, float y);
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  void Render(float dt, EmwDungeonBase* scene) override;
  void RenderLight(float dt, EmwDungeonBase* scene) override;
  // The scene keeps 0.45 of its light while a meteor falls and brightens back just before impact.
  float GetLightFactor() override;
  EmwPartFXObj* GetSmoke() const;

  uint32_t sprite = 0;  // of the scene's sprite texture, for a rock
  float time = 0;       // seconds since the start
  int32_t state = STATE_NONE;
  int32_t kind = KIND_METEOR;  // any kind but a meteor falls as a rock
  bool lightRegistered = false;
  bool shockwaveOnImpact = true;
  int32_t shockwaveSize = 3;
  uint8_t shockwaveElement = 1;
  float shockwaveSizeModifier = 0;
  float shockwaveSpeedModifier = 0;

 private:
  // How far above its point the object is drawn: the whole screen height at the start, none at impact.
  float Height(EmwDungeonBase* scene) const;
  // The meteor's flare strength, flickering with noise.
  float Flare() const;
  void Impact(EmwDungeonBase* scene);

  Vyr::WeakRef smoke_;
};
