#pragma once
// A ball of lightning that wanders over the floor after an optional delay, turning every second or
// two with a crackle, bouncing off walls a few times, and fading once its life or its bounces run out.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/render/texture.h"

class EmwElectricBolt : public EmwDungObj {
  VYR_DECLARE_CLASS(EmwElectricBolt)
 public:
  static constexpr const char* kTexture = "textures\\effects.tex";
  static constexpr uint32_t kFirstSprite = 81;
  static constexpr uint32_t kFrames = 6;
  static constexpr float kFrameTime = 0.1f;
  static constexpr const char* kHitEffect = "effects\\electric_bolt_hit.vyr";
  static constexpr const char* kWallSound = "sound_emw\\missile_elec_disp.ogg";

  EmwElectricBolt();
  ~EmwElectricBolt() override;

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // Both draw the two crossed frames of the ball.
  void Render(float dt, EmwDungeonBase* scene) override;
  void RenderLight(float dt, EmwDungeonBase* scene) override;
  // While not fading: a crackle and a spark, then a reflection while bounces are left, else the fade.
  int OnWallHit(EmwDungeonBase* scene, float normalX, float normalY, bool special) override;
  // After the base record: velocity, age, fade, spin, turn timer, speed, fade speed, bounces, life
  // time and the source.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  bool IsFading() const { return fade >= 0; }
  // The drawn size at the bolt's age and fade.
  float DrawScale() const;
  void SetSource(EmwDungObj* source) { source_ = source; }
  Vyr::Texture* GetTexture() const { return texture_.Get(); }
  void SetTexture(Vyr::Texture* texture) { texture_ = texture; }

  Vyr::Point2D<float> velocity{0.0f, 1.0f};
  int32_t bounces = 4;
  float age = 0;  // negative: the delay before it starts
  float turnTimer = 1.0f;
  float animTime = 0;
  float fade = -1.0f;  // -1 or less: alive; 1 down to 0 while fading
  float spin = 0;
  float speed = 500.0f;
  float fadeSpeed = 1.0f;
  float lifeTime = 4.0f;

 private:
  void Draw(EmwDungeonBase* scene);

  Vyr::StrongRef<Vyr::Texture> texture_;
  Vyr::WeakRef source_;
};
