#pragma once
// A particle effect placed on the board, at a point or following another board object.
#include <memory>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"
#include "engine/fx/effect_instance.h"

class EmwPartFXObj : public EmwDungObj, public Vyr::Allocator<EmwPartFXObj, 32, 4, EmwPartFXObj> {
  VYR_DECLARE_CLASS(EmwPartFXObj)
 public:
  EmwPartFXObj();
  ~EmwPartFXObj() override;

  // Replaces the running effect by a new instance of the named effect; an effect that the effect
  // manager does not know leaves the object without one and out of the main pass.
  void SetEffect(const char* name, float startDelay, float offsetX, float offsetY);
  // Attaches the object to a target, anchored one unit in front of it or behind it.
  void Follow(EmwDungObj* target, bool front, bool clearWhenNone);
  EmwDungObj* GetFollowedObj() override;
  // Removes the object once it releases itself and its effect has stopped with no particle left.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // Clears the effect's particles and stops it: the effect vanishes at once and the object leaves
  // at its next update.
  void Destroy();
  // Stops the effect emitting: the live particles finish, then the object leaves.
  void Kill();
  Vyr::EffectInstanceBase* GetEffectInstance() const { return effect_.get(); }

  Vyr::Point2D<float> emitterOffset;
  Vyr::Point2D<float> effectPos;
  float splitRange = -1.0f;
  Vyr::WeakRef followTarget;
  float startDelay = 0;
  float opacity = 1.0f;
  bool followFront = false;
  bool autoRelease = false;
  bool following = false;
  bool flatOnGround = false;
  float rotationOverride = 0;
  bool useRotationOverride = false;

 private:
  std::unique_ptr<Vyr::EffectInstanceBase> effect_;
};
