#pragma once
// A swaying figure from the hell texture with two fire effects. Once started it flashes twice, then
// glows white while it sinks 200 units into the floor over six seconds, its lower part hidden below
// its base line, while the body fire gives way to an arm fire. Its owner removes it.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"

namespace Vyr {
class EffectInstObj;
}

class DskTerminatorObj : public EmwDungObj {
  VYR_DECLARE_CLASS(DskTerminatorObj)
 public:
  static constexpr uint32_t kFlags = 0x2848;
  static constexpr const char* kTexture = "textures\\hell.tex";
  static constexpr const char* kBodyFire = "effects\\terminator_fire.vyr";
  static constexpr const char* kArmFire = "effects\\terminator_fire_arm.vyr";
  static constexpr uint32_t kBodySprite = 291, kWaitingSprite = 292, kSinkingSprite = 293, kFlashSprite = 294;
  static constexpr float kWaiting = -2.0f;  // the timer of a figure not yet started
  static constexpr float kSinkEnd = 6.0f;
  static constexpr float kSinkDepth = 200.0f;
  static constexpr float kBodyFireEnd = 1.02f;  // the arm fire starts here
  static constexpr float kArmFireEnd = 3.6f;

  DskTerminatorObj();
  ~DskTerminatorObj() override;

  // Starts the flashes and the sink: the timer from -1 (or a later point) on.
  void Start(float from = -1.0f) { timer = from < -1.0f ? -1.0f : from; }
  // Sway, lift and tilt for a step of the figure's own clock.
  void Animate(float step);
  // The flash strength for the current timer.
  float Flash() const;

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  void Render(float dt, EmwDungeonBase* scene) override;
  // The base record, then the timer; a figure saved while sinking starts its sink again.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;
  // Only above the base line: the body sprite, else the waiting sprite, at the object's place.
  bool HitTest(EmwDungeonBase* scene, float px, float py, bool broad, bool precise) override;

  Vyr::EffectInstObj* GetBodyFire() const { return bodyFire_; }
  Vyr::EffectInstObj* GetArmFire() const { return armFire_; }
  Vyr::Texture* GetTexture() const { return texture_; }

  float sway = 0.0f, lift = 0.0f, tilt = 0.0f;
  float phase = 0.0f;
  float timer = kWaiting;

 private:
  void DrawFigure(float ox, float oy, float flash);

  Vyr::Texture* texture_ = nullptr;         // one reference
  Vyr::EffectInstObj* bodyFire_ = nullptr;  // one reference
  Vyr::EffectInstObj* armFire_ = nullptr;   // one reference
  float drawY_ = 0.0f;                      // y / V of the current draw
};
