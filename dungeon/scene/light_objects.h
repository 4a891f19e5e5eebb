#pragma once
// Board objects that make light: a timed light with a floor glow and a volumetric effect that may
// ride on another object, the object that fades a light out (or in) on its own, and the object that
// dims the whole board's light for a while.
#include <memory>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"
#include "engine/fx/effect_instance.h"
#include "engine/fx/lightning_fx.h"

class EmwLightFXObj : public EmwDungObj {
  VYR_DECLARE_CLASS(EmwLightFXObj)
 public:
  static constexpr const char* kVolumetricEffect = "effects\\dung_volumetric.vyr";
  static constexpr const char* kInvertedVolumetricEffect = "effects\\dung_volumetric_inv.vyr";

  EmwLightFXObj();
  ~EmwLightFXObj() override;

  // Sets the phases, the size and colour, the volumetric effect (none when it is missing) and a dark
  // light record of twice the size that the drawing brightens.
  void Init(float fadeIn, float keep, float fadeOut, float lightSize, Vyr::Color color, bool inverted);
  float GetKeepTime() const { return keepTime; }
  // During an unlimited hold the new time replaces it: 0 starts the fade-out at once, a positive
  // time holds that long from now. Otherwise it is the hold that follows the fade-in.
  void SetKeepTime(float keep);
  // Fades in, holds (for its time or until the target goes), fades out and leaves; rides on its
  // target until the target lets its followers go.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // The floor glow, additive; the light record takes the colour at the current level.
  void RenderBack(float dt, EmwDungeonBase* scene) override;
  // The volumetric effect, tinted by the colour at the current level.
  void RenderTop(float dt, EmwDungeonBase* scene) override;
  EmwDungObj* GetFollowedObj() override;
  // After the base record: the timers, size, colour, whether it rides and on what. The effect is
  // made again on reading.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;
  // The brightness of the current phase, 0 to 1.
  float GetLightLevel() const;
  Vyr::EffectInstanceBase* GetEffectInstance() const { return effect_.get(); }

  static constexpr uint32_t kGlowSprite = 6;

  Vyr::WeakRef followTarget;
  float timer = 1.0f;
  float fadeInTime = 1.0f;
  float keepTime = 1.0f;  // negative: hold until the target is gone
  float fadeOutTime = 1.0f;
  float size = 1.0f;
  Vyr::Color lightColor{0xFFFFFFFFu};
  bool hasTarget = false;

 private:
  void SetVolumetricEffect(const char* name);

  std::unique_ptr<Vyr::EffectInstanceBase> effect_;
};

class EmwLightFadeObj : public EmwDungObj, public Vyr::Allocator<EmwLightFadeObj, 8, 4, EmwLightFadeObj> {
  VYR_DECLARE_CLASS(EmwLightFadeObj)
 public:
  // Takes over the light of an object leaving the scene and fades it out at its place.
  EmwLightFadeObj(float fadeTime, EmwDungObj* object);
  // A light of its own that fades in (when fadeIn is positive) and out (when fadeOut is).
  EmwLightFadeObj(float lightRadius, float fadeIn, Vyr::Color color, float fadeOut, float posX, float posY);

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;

  Vyr::Color targetColor;
  float fadeOutSpeed = 0;
  float level = 0;
  float fadeInSpeed = -1.0f;
};

// Dims the board's light and brings it back over its duration: the dimming eases out with a slight
// overshoot to its depth by the middle and returns the same way, then the object leaves the board
// and the brightness it found is restored.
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

// One lightning bolt on the board, following its target. The bolt releases itself when faded; the
// object then leaves the scene.
class EmwLighningObj : public EmwDungObj, public Vyr::Allocator<EmwLighningObj, 32, 4, EmwLighningObj> {
  VYR_DECLARE_CLASS(EmwLighningObj)
 public:
  static constexpr const char* kBoltName = "lfx";
  static constexpr float kGlowWidthScale = 4.0f;

  EmwLighningObj();
  ~EmwLighningObj() override;

  // Placed at the target, or halfway along the bolt without one; the bolt goes from the start over
  // the control point to the end with the named preset.
  void Setup(EmwDungObj* target, const std::string& preset, float startX, float startY, float endX, float endY,
             float midX, float midY);
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // The bolt at its own width, then blend mode 1.
  void Render(float dt, EmwDungeonBase* scene) override;
  // The bolt at the glow width into the light map, then additive blending again.
  void RenderLight(float dt, EmwDungeonBase* scene) override;

  Vyr::VyrLightningFX* GetLightning() const { return lightning.GetAs<Vyr::VyrLightningFX>(); }

  Vyr::WeakRef lightning;
  Vyr::WeakRef followTarget;
};
