#pragma once
// The breathing bob: the body rises and falls while the part named legs stays on the ground.
#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

namespace Vyr {

class HierMoverIdle : public HierMover {
  VYR_DECLARE_CLASS(HierMoverIdle)
 public:
  explicit HierMoverIdle(float speed = 1.0f) : speed(speed) {}
  void Update(float dt) override;
  void Apply(float dt, HierDrawList& records, HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return true; }
  bool Serialize(ObjectSerializator* serializator) override;

  float time = 0.0f;
  float speed = 1.0f;
  Color color{0xFFFFFFFFu};
  Color spare_color{0x00FF0000u};
};

}  // namespace Vyr
