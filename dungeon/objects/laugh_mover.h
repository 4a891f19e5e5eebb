#pragma once
// A laughing bob of the main body for `duration` seconds, swelling in and out over 30 % of it.
#include "engine/anim/hier_mover.h"

class EmwLaughMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwLaughMover)
 public:
  explicit EmwLaughMover(float duration = 2.0f) : duration(duration) {}
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return true; }
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  float elapsed = 0.0f;
  float duration;
};
