#pragma once
// Holds the body displaced by `offset`, as if pushed, and lets it go smoothly when killed; a lift
// (negative y) raises it above a fading, growing shadow.
#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

class EmwControlMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwControlMover)
 public:
  explicit EmwControlMover(Vyr::Point2D<float> offset = {0.0f, 0.0f}) : offset(offset) {}
  void Update(float dt) override { EmwMoverFrame::StepWeight(*this, dt); }
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return true; }
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  float reserved = 0.0f;  // saved and read back, used by nothing
  Vyr::Point2D<float> offset;
};
