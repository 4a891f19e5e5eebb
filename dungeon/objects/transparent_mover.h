#pragma once
// Makes the figure semi-transparent: fades to `alpha` after a delay, holds, and with a positive
// remaining time fades back from wherever it is when that time runs out. Only Kill (0) ends it early.
#include <cstdint>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwTransparentMover : public Vyr::HierMover, public EmwMoverPool<EmwTransparentMover, 2> {
  VYR_DECLARE_CLASS(EmwTransparentMover)
 public:
  enum Phase : uint32_t { FADING_IN = 0, HOLDING = 1, FADING_OUT = 2 };

  EmwTransparentMover(float alpha = 0.5f, float fadeDuration = 0.5f, float delay = 0.0f, float remaining = 0.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return serializable != 0; }
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void SetSerializable(bool on) { serializable = on ? 1 : 0; }
  // The alpha factor it applies now.
  float Factor() const;

  uint8_t serializable = 0;
  // Seconds until it fades back; 0 or less holds until removed.
  float remaining;
  float alpha;
  // Fade per second.
  float rate;
  uint32_t phase = FADING_IN;
  // The fade, 0 to 1; negative during the delay.
  float value;
};
