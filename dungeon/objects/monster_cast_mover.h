#pragma once
// Rises and hovers while casting, until killed or until its auto-kill countdown runs out. The
// height is always 32 units, whatever a caller asks for.
#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwMonsterCastMover : public Vyr::HierMover, public EmwMoverPool<EmwMonsterCastMover, 4> {
  VYR_DECLARE_CLASS(EmwMonsterCastMover)
 public:
  using EmwMoverPool<EmwMonsterCastMover, 4>::operator new;
  using EmwMoverPool<EmwMonsterCastMover, 4>::operator delete;
  static constexpr float kHeight = 32.0f;
  // A countdown above 0 kills the mover over 0.2 s once that many seconds have passed.
  explicit EmwMonsterCastMover(float autoKillAfter = 0.0f) : autoKill(autoKillAfter) {}
  void SetAutoKill(float seconds) { autoKill = seconds; }
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return true; }
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  float elapsed = 0.0f;
  float height = kHeight;
  float autoKill;
};
