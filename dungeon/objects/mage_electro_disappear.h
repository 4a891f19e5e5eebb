#pragma once
// Flashes electric blue and collapses; set returning to bring the figure back, after which the
// mover ends. Only Kill (0) ends it early.
#include <cstdint>

#include "engine/anim/hier_mover.h"

class EmwMageElectroDisappear : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwMageElectroDisappear)
 public:
  EmwMageElectroDisappear() = default;
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void SetReturning(bool on) { returning = on ? 1 : 0; }

  float value = 0.0f;
  uint8_t returning = 0;
};
