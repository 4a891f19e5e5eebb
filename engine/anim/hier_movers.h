#pragma once
// The framework's own movers: the tint and flash colorizer, the breathing idle bob and the walk bob.
#include <cstdint>

#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

namespace Vyr {

// Tints the main-pass parts and lays a flash colour over them that fades in over the first second
// and out over the last second of its lifetime (a negative lifetime lasts until killed).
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

// The breathing bob: the body rises and falls while the part named legs stays on the ground.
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

// The walking bob of the main-pass parts.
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
