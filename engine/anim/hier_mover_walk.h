#pragma once
// The walking bob: every part drawn outside the first pass hops up by its own bob frequency, phase
// and amplitude, eased in and out with the mover.
#include "engine/anim/hier_mover.h"

namespace Vyr {

class HierMoverWalk : public HierMover {
  VYR_DECLARE_CLASS(HierMoverWalk)
 public:
  HierMoverWalk() = default;
  void Update(float dt) override;
  void Apply(float dt, HierDrawList& records, HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return true; }
  bool Serialize(ObjectSerializator* serializator) override;

  float time = 0.0f;
  float speed = 1.0f;
};

}  // namespace Vyr
