#pragma once
// The movers that change how a figure looks, or animate one that stands still: blinking and tinting,
// constant and per-axis scaling, a controller's push, hovering in flight, the boss's idle bob and
// moving named parts.
#include <cstdint>
#include <string>
#include <vector>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

// Blinks the body in `color`, `rate` half-blinks per second, until killed at once.
class EmwColorBlinkMover : public Vyr::HierMover, public EmwMoverPool<EmwColorBlinkMover, 16> {
  VYR_DECLARE_CLASS(EmwColorBlinkMover)
 public:
  using EmwMoverPool<EmwColorBlinkMover, 16>::operator new;
  using EmwMoverPool<EmwColorBlinkMover, 16>::operator delete;
  explicit EmwColorBlinkMover(Vyr::Color color = Vyr::Color(0xFFFF0000u), float rate = 1.0f)
      : rate(rate), color(color) {}
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float phase = 0.0f;
  float rate;
  Vyr::Color color;
};

// Tints the body for `duration` seconds (negative: until killed) after `delay`, ramping in and out
// over `fadeTime`. Silhouettes drawn in the outline pass keep their flat colour.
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

// Keeps every record scaled by `scale` until killed.
class EmwConstantScaleMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwConstantScaleMover)
 public:
  explicit EmwConstantScaleMover(float scale = 1.0f) : scale(scale) {}
  void Update(float dt) override { EmwMoverFrame::StepWeight(*this, dt); }
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float scale;
};

// Keeps every record scaled per axis until killed.
class EmwXYScaleMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwXYScaleMover)
 public:
  explicit EmwXYScaleMover(float scaleX = 1.0f, float scaleY = 1.0f) : scale(scaleX, scaleY) {}
  void Update(float dt) override { EmwMoverFrame::StepWeight(*this, dt); }
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  Vyr::Point2D<float> scale;
};

// Holds the body displaced by `offset`, as if pushed, and lets it go smoothly when killed; a lift
// (negative y) raises it above a fading, growing shadow.
class EmwControllMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwControllMover)
 public:
  explicit EmwControllMover(Vyr::Point2D<float> offset = {0.0f, 0.0f}) : offset(offset) {}
  void Update(float dt) override { EmwMoverFrame::StepWeight(*this, dt); }
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return true; }
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  float reserved = 0.0f;  // saved and read back, used by nothing
  Vyr::Point2D<float> offset;
};

// Keeps a flying figure hovering at a height that follows `targetHeight` at `followRate`, bobbing
// and drifting on noise.
class EmwFlyingMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwFlyingMover)
 public:
  // The phase starts anywhere in [-5000, -4000) so that fliers do not bob in step.
  explicit EmwFlyingMover(float speedMulti = 1.0f);
  void SetTargetHeight(float height) { targetHeight = height; }
  void SetFollowRate(float rate) { followRate = rate; }
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return true; }
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  float phase;
  float speedMulti;
  float height = 0.0f;
  float targetHeight = 0.0f;
  float followRate = 1.0f;
};

// The boss's idle bob, with a tint: every part bobs and the whole figure is lifted by the bob of the
// part named like "leg_left", so that leg stays planted.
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

// Moves the listed parts out by their offsets and back over `duration` seconds.
class EmwHierPartMover : public Vyr::HierMover, public EmwMoverPool<EmwHierPartMover, 4> {
  VYR_DECLARE_CLASS(EmwHierPartMover)
 public:
  using EmwMoverPool<EmwHierPartMover, 4>::operator new;
  using EmwMoverPool<EmwHierPartMover, 4>::operator delete;
  struct Entry {
    std::string name;  // the body part's exact name
    Vyr::Point2D<float> offset;
  };
  explicit EmwHierPartMover(float duration = 0.5f) : duration(duration) {}
  void AddEntry(std::string name, float x, float y) { entries.push_back({std::move(name), {x, y}}); }
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float duration;
  float elapsed = 0.0f;
  std::vector<Entry> entries;
};
