#pragma once
// A timed light on the board, with a floor glow and a volumetric effect: it fades in, holds, fades
// out and leaves, and may ride on another object.
#include <cstdint>
#include <memory>

#include "dungeon/scene/dung_obj.h"
#include "engine/fx/effect_instance_base.h"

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
