#pragma once
// Tints the main-pass parts and lays a flash colour over them that fades in over the first second
// and out over the last second of its lifetime (a negative lifetime lasts until killed).
#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

namespace Vyr {

class HierMoverColorizer : public HierMover {
  VYR_DECLARE_CLASS(HierMoverColorizer)
 public:
  explicit HierMoverColorizer(float lifetime = 3.0f);
  void Update(float dt) override;
  void Apply(float dt, HierDrawList& records, HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return true; }
  bool Serialize(ObjectSerializator* serializator) override;

  float progress = 0.0f;
  float lifetime;
  float elapsed = 0.0f;
  Color color{0xFFFFFFFFu};
  Color flash_color{0u};
};

}  // namespace Vyr
