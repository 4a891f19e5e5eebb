#pragma once
// The bubble of a mana shield riding on its owner: it springs to size, wobbles, shakes while hit and,
// once its owner has gone, stops its effects and lingers until their particles have died.
#include <memory>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/render/texture.h"

class EmwManaShieldView : public EmwDungObj {
  VYR_DECLARE_CLASS(EmwManaShieldView)
 public:
  static constexpr const char* kOrbEffect = "effects\\mana_orb_fx.vyr";
  static constexpr const char* kAppearEffect = "effects\\mana_orb_appear_fx_wrap.vyr";
  static constexpr const char* kHitEffect = "effects\\mana_orb_hit_fx.vyr";
  static constexpr float kRestSize = 0.6f;
  static constexpr float kSpringRate = 2.0f;
  static constexpr float kLift = 130.0f;  // the bubble floats this far above the owner's anchor

  EmwManaShieldView();
  ~EmwManaShieldView() override;

  void SetOwner(EmwDungObj* owner) { owner_ = owner; }
  EmwDungObj* GetOwner() const { return owner_.GetAs<EmwDungObj>(); }
  EmwDungObj* GetFollowedObj() override { return GetOwner(); }
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  void RenderFront(float dt, EmwDungeonBase* scene) override;
  // After the base record: the time, the appear time and the owner.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  Vyr::EffectInstanceBase* GetOrbEffect() const { return orbEffect_.get(); }
  Vyr::EffectInstanceBase* GetAppearEffect() const { return appearEffect_.get(); }
  Vyr::EffectInstanceBase* GetHitEffect() const { return hitEffect_.get(); }
  void SetShieldTexture(Vyr::Texture* texture) { shieldTexture_ = texture; }

  Vyr::Point2D<float> drawOffset{0.0f, 0.0f};
  float hitTime = 0;
  float time = 0;
  float appearTime = 1.0f;
  float size = 0;
  float sizeVelocity = 0;

 private:
  std::unique_ptr<Vyr::EffectInstanceBase> orbEffect_, appearEffect_, hitEffect_;
  Vyr::WeakRef owner_;
  Vyr::StrongRef<Vyr::Texture> shieldTexture_;
};
