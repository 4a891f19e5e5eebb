#pragma once
// The movers of a figure acting and being hit: the hit shake and the attack lunge.
#include <cstdint>

#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

// A tinted shake whose weight falls from 1 to 0 at `rate` per second.
class EmwHitMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwHitMover)
 public:
  EmwHitMover(float strength = 4.0f, float rate = 4.0f, Vyr::Color color = Vyr::Color(0xFFFF0000u));
  void Update(float dt) override;

  float strength, rate;
  Vyr::Color color;
  float time = 0.0f;
};

// The lunge of an attack: out along the displacement and back, `numActions` times, at `speed`
// actions per second.
class EmwActionMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwActionMover)
 public:
  EmwActionMover(float dx = 0.0f, float dy = 0.0f, float speed = 1.0f, uint8_t numActions = 1);
  void Update(float dt) override;

  float dx, dy, speed;
  uint8_t numActions;
  float progress = 0.0f;
};
