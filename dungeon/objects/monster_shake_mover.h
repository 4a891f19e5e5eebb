#pragma once
// Grows by `grow` and trembles up to `shake` units (upwards and sideways) while charging for
// `chargeTime` seconds.
#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwMonsterShakeMover : public Vyr::HierMover, public EmwMoverPool<EmwMonsterShakeMover, 8> {
  VYR_DECLARE_CLASS(EmwMonsterShakeMover)
 public:
  using EmwMoverPool<EmwMonsterShakeMover, 8>::operator new;
  using EmwMoverPool<EmwMonsterShakeMover, 8>::operator delete;
  EmwMonsterShakeMover(float chargeTime = 2.0f, float shake = 4.0f, float grow = 0.3f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return true; }
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  float progress = 0.0f;
  float chargeTime, shake, grow;
};
