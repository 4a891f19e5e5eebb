/*
 * Combines the generic action mover, which takes the distance, speed and number of actions, with a
 * pool that supplies the class's new and delete.
 */
#pragma once
// A plant's lunge: only the main body type moves.
#include <cstdint>

#include "dungeon/objects/action_movers.h"
#include "dungeon/objects/mover_frame.h"

class EmwZombiePlantAttackMover : public EmwGenericActionMover, public EmwMoverPool<EmwZombiePlantAttackMover, 16> {
  VYR_DECLARE_CLASS(EmwZombiePlantAttackMover)
 public:
  using EmwMoverPool<EmwZombiePlantAttackMover, 16>::operator new;
  using EmwMoverPool<EmwZombiePlantAttackMover, 16>::operator delete;
  // The defaults let the registered create function build one without arguments; a zero delta
  // leaves just the hop.
  EmwZombiePlantAttackMover(float dx = 0.0f, float dy = 0.0f, float speed = 1.0f, uint8_t numActions = 1)
      : EmwGenericActionMover(dx, dy, speed, numActions) {}
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
};
