#pragma once
// The boss's idle bob, with a tint: every part bobs and the whole figure is lifted by the bob of the
// part named like "leg_left", so that leg stays planted.
#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

class HierMoverBossIdle : public Vyr::HierMover {
  VYR_DECLARE_CLASS(HierMoverBossIdle)
 public:
  explicit HierMoverBossIdle(float multi = 1.0f) : multi(multi) {}
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return true; }
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  float time = 0.0f;
  float multi;
  Vyr::Color color{0xFFFFFFFFu};
  Vyr::Color flashColor{0x00FF0000u};
};
