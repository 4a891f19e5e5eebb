#pragma once
// The lunge of an attack: out along `delta` and back, lifting the body over the first half.
#include <cstdint>

#include "dungeon/objects/action_movers.h"
#include "dungeon/objects/mover_frame.h"

class EmwActionMover : public EmwGenericActionMover, public EmwMoverPool<EmwActionMover, 16> {
  VYR_DECLARE_CLASS(EmwActionMover)
 public:
  using EmwMoverPool<EmwActionMover, 16>::operator new;
  using EmwMoverPool<EmwActionMover, 16>::operator delete;
  EmwActionMover(float dx = 0.0f, float dy = 0.0f, float speed = 1.0f, uint8_t numActions = 1)
      : EmwGenericActionMover(dx, dy, speed, numActions) {}
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  // How high a part of this bob amplitude lifts (times the lunge's sine and 1.5).
  virtual float GetLiftAmplitude(float bobAmplitude) { return bobAmplitude; }
};
