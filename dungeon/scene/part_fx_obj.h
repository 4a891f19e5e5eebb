#pragma once
// A particle effect placed on the board, at a point or following another board object.
#include <memory>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"
#include "engine/fx/effect_instance_base.h"

// A running instance of the named effect the effect manager knows; none when it does not know it.
std::unique_ptr<Vyr::EffectInstanceBase> EmwNewEffectInstance(const char* name);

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
  // Follows the target (splitting off the old particles when it went too far), advances the effect
  // and removes the object once it releases itself and its effect has stopped with no particle left.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  void Render(float dt, EmwDungeonBase* scene) override;
  void RenderFront(float dt, EmwDungeonBase* scene) override;
  void RenderBack(float dt, EmwDungeonBase* scene) override;
  void RenderTop(float dt, EmwDungeonBase* scene) override;
  // Draws, then puts the light pass's additive blending back.
  void RenderLight(float dt, EmwDungeonBase* scene) override;
  // With FlatOnGround the effect lies on the floor, squashed by the board's vertical scale.
  void RenderFloor(float dt, EmwDungeonBase* scene) override;
  void RenderPreview(float dt, const Vyr::GUIRect& view) override;
  // An effect placed by a tileset element starts in full swing: it runs the element's "Start
  // Updates" steps first. The steps wait for the object's first update or draw, on the main thread,
  // since a board may be placed on a generation thread and the steps draw shared random numbers.
  // Defined with the element, in the tileset's props.
  void OnPlaced(Vyr::Object* element, EmwDungeonBase* scene, int referencePoint) override;
  // Moves the effect's anchor; an object in a scene moves with it unless the split rule keeps it.
  void SetPos(float x, float y) override;
  void MoveBy(float dx, float dy, EmwDungeonBase* scene) override;
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;
  // Clears the effect's particles and stops it: the effect vanishes at once and the object leaves
  // at its next update.
  void Destroy();
  // Stops the effect emitting: the live particles finish, then the object leaves.
  void Kill();
  Vyr::EffectInstanceBase* GetEffectInstance() const { return effect_.get(); }
  // Accepts a step of effect time for an instance drawn later at `position`: the step accepted
  // before is simulated there without drawing, and this one waits for the draw.
  static void AdvancePending(Vyr::EffectInstanceBase& effect, float step, Vyr::Point3D<float> position);
  int GetPendingWarmUp() const { return warmUpSteps_; }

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
  // Where the effect is simulated and drawn: on the board, or inside the floor's squashed frame.
  Vyr::Point3D<float> EmitPosition(EmwDungeonBase* scene) const;
  bool DrawsFlat() const { return flatOnGround && HasFlags(FLAG_FLOOR_PASS); }
  // Accepts a step of effect time; the step accepted before is simulated without drawing.
  void Advance(float step, EmwDungeonBase* scene);
  void RunWarmUp(EmwDungeonBase* scene);
  // Whether moving the anchor to (toX, toY) keeps the object where it is: same sector column and
  // within the split range in y.
  bool StaysFor(float toX, float toY, EmwDungeonBase* scene) const;
  // Leaves the current particles in a new object here and goes on with a fresh copy of the effect.
  void Split(EmwDungeonBase* scene);
  // Moves the object to the anchor as the split rule says.
  void MoveToAnchor(float toX, float toY, EmwDungeonBase* scene);
  void Draw(EmwDungeonBase* scene, bool flat);

  std::unique_ptr<Vyr::EffectInstanceBase> effect_;
  int warmUpSteps_ = 0;
};
