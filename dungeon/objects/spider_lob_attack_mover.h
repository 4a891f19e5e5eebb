#pragma once
// The spider's lob: the action mover with a higher lift. Lives in the action mover's pool.
#include "dungeon/objects/action_mover.h"

class EmwSpiderLobAttackMover : public EmwActionMover {
  VYR_DECLARE_CLASS(EmwSpiderLobAttackMover)
 public:
  using EmwActionMover::EmwActionMover;
  float GetLiftAmplitude(float bobAmplitude) override;
};
