#pragma once
// Vanishes or materialises a figure: a squash, the body parts taking off one after the other, a
// flash from purple to white and the shadow fading. A disappearance runs its first half 1.25 times
// faster.
#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"

class DskTeleportMover : public Vyr::HierMover, public EmwMoverPool<DskTeleportMover, 4> {
  VYR_DECLARE_CLASS(DskTeleportMover)
 public:
  // Plays the teleport sound of its direction at `position` through the current scene.
  DskTeleportMover(bool appear = false, float speed = 1.0f, Vyr::Point2D<float> position = {0.0f, 0.0f});
  // The progress runs at speed x dt; the kill step is scaled by the speed too.
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return saved; }
  // The base fields, then progress, speed, appear and the save flag.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Whether the figure's saved record keeps this mover.
  void SetSaved(bool on) { saved = on; }

  float progress = 0.0f;
  float speed;
  bool appear;
  bool saved = false;
  Vyr::Point2D<float> position;  // where the sound was played
};
