#pragma once
// Tints the body for `duration` seconds (negative: until killed) after `delay`, ramping in and out
// over `fadeTime`. Silhouettes drawn in the outline pass keep their flat colour.
#include <cstdint>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

class EmwColorizeMover : public Vyr::HierMover, public EmwMoverPool<EmwColorizeMover, 4> {
  VYR_DECLARE_CLASS(EmwColorizeMover)
 public:
  using EmwMoverPool<EmwColorizeMover, 4>::operator new;
  using EmwMoverPool<EmwColorizeMover, 4>::operator delete;
  EmwColorizeMover(float duration = 3.0f, Vyr::Color multiColor = Vyr::Color(0xFFFFFFFFu),
                   Vyr::Color addColor = Vyr::Color(0x00FF0000u), float fadeTime = 0.1f, float delay = 0.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return serialize != 0; }
  // Fades the tint out over `time` seconds (its own fade time when negative) and ends.
  void Kill(float time) override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // The tint's strength now, 0 to 1.
  float Strength() const;

  float elapsed;  // from minus the delay
  float duration, fadeTime;
  Vyr::Color multiColor, addColor;
  uint8_t serialize = 1;
};
