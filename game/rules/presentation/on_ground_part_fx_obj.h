#pragma once
// A particle effect flattened onto the floor under a board object that it follows: a ground aura of
// a monster or an influence. It pops in over a second; told to finish (dying, age reset), it shrinks
// away over 0.7 s and leaves the board. It is drawn flattened onto the floor.
#include <memory>

#include "dungeon/scene/dung_obj.h"
#include "engine/fx/effect_instance_base.h"

class DskOnGroundPartFXObj : public EmwDungObj {
  VYR_DECLARE_CLASS(DskOnGroundPartFXObj)
 public:
  // Seconds a finishing effect shrinks before it leaves.
  static constexpr float kDyingTime = 0.7f;

  DskOnGroundPartFXObj();
  ~DskOnGroundPartFXObj() override;

  // Binds a new instance of the named effect; an effect the effect manager does not know keeps the
  // previous instance (or none) and takes the object out of the main pass.
  void SetEffect(const char* name);
  void Follow(EmwDungObj* target) { followed_ = target; }
  EmwDungObj* GetFollowedObj() override { return followed_.GetAs<EmwDungObj>(); }
  // Starts the shrinking away.
  void Finish();
  // The stored point keeps the vertical offset from the point given, at every move.
  void SetPos(float px, float py) override;
  void OffsetPos(float dx, float dy) override;
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // The effect at the followed object's anchor, scaled by the size factor and squeezed by the
  // vertical scale; the transform and alpha blending are restored after.
  void Render(float dt, EmwDungeonBase* scene) override;
  // The drawing scale now: popping in while alive, shrinking while dying.
  float GetSizeFactor() const;
  Vyr::EffectInstanceBase* GetEffectInstance() const { return effect_.get(); }

  float age = 0.0f;
  float size = 1.0f;
  float verticalOffset = -1.0f;
  Vyr::Point2D<float> anchorOffset{0.0f, 0.0f};
  bool dying = false;

 private:
  std::unique_ptr<Vyr::EffectInstanceBase> effect_;
  Vyr::WeakRef followed_;
};
