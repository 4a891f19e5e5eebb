#pragma once
// The battle's own movers: a figure teleports (slowly with a squash and a flash, or sharply on an
// elemental bolt), walks with a bob and footsteps, leaps, pulses its scale, hovers while it casts and
// turns through its drawing directions.
#include <cstdint>

#include "dungeon/objects/mover_frame.h"
#include "dungeon/scene/dungeon_scene.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"

// Vanishes or materialises a figure: a squash, the body parts taking off one after the other, a
// flash from purple to white and the shadow fading. A disappearance runs its first half 1.25 times
// faster.
class DskTeleportMover : public Vyr::HierMover, public EmwMoverPool<DskTeleportMover, 4> {
  VYR_DECLARE_CLASS(DskTeleportMover)
 public:
  // Plays the teleport sound of its direction at `position` through the current scene.
  DskTeleportMover(bool appear = false, float speed = 1.0f, Vyr::Point2D<float> position = {0.0f, 0.0f});
  // The progress runs at speed x dt; the kill step is scaled by the speed too.
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return saved; }
  // The base fields, then progress, speed, appear and the save flag.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Whether the figure's saved record keeps this mover.
  void SetSaved(bool on) { saved = on; }

  float progress = 0.0f;
  float speed;
  bool appear;
  bool saved = false;
  Vyr::Point2D<float> position;  // where the sound was played
};

// The sharp teleport of a figure carried by a bolt: it fades, stretches up from the floor and takes
// the bolt's colour as its flash, in 1/3 s appearing and 1/5 s disappearing.
class DskTeleportBoltMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(DskTeleportBoltMover)
 public:
  // An appearing bolt plays the teleport sound at `position`; a disappearing one is silent.
  DskTeleportBoltMover(bool appear = true, Vyr::Color color = Vyr::Color(0xFFFFFFFFu),
                       Vyr::Point2D<float> position = {0.0f, 0.0f});
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  // The base fields, then progress, colour and appear.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  float progress = 0.0f;
  Vyr::Color color;
  bool appear;
};

// Bobs a walking figure on its body parts' wobble and plays the owner's footsteps on every half
// period of the wobble of its body type 2. It runs until it is killed or removed; once its owner is
// gone it bobs on in silence.
class DskPlayerWalkMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(DskPlayerWalkMover)
 public:
  // The first version of the figure's record that keeps the footstep sound and the owner.
  static constexpr uint8_t kOwnerVersion = 3;

  explicit DskPlayerWalkMover(uint32_t footSound = EDST_FOOTSTEP_SILENT, EmwDungObj* owner = nullptr);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return true; }
  // The base fields, elapsed time and speed; from version 3 on the footstep sound and the owner.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void SetSpeed(float multi_) { multi = multi_; }
  // Each footstep's gain is drawn between these.
  void SetStepGain(float minimum, float maximum) {
    minStepGain = minimum;
    maxStepGain = maximum;
  }
  EmwDungObj* GetOwner() const;

  float elapsed = 0.0f;
  float stepAccumulator = 0.0f;
  float multi = 0.0f;
  float stepFrequency = -1.0f;  // below 0 until a record of body type 2 gives its wobble frequency
  float minStepGain = 0.7f;
  float maxStepGain = 1.0f;
  uint32_t foot_sound;
  Vyr::WeakRef owner;
};

// A crouch, a spring `height` above the figure's place (plus twice its parts' wobble amplitude), a
// landing and a rest, carried along the offset (dx, dy).
class DskLeapMover : public Vyr::HierMover, public EmwMoverPool<DskLeapMover, 16> {
  VYR_DECLARE_CLASS(DskLeapMover)
 public:
  explicit DskLeapMover(float dx = 0.0f, float dy = 0.0f, float height = 30.0f, float speed = 1.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float dx, dy, height, speed;
  float progress = 0.0f;
};

// Pulses a figure's scale to (sx, sy): up over `rise`, held for `hold`, down over `fall`. It lives one
// frame past its end.
class DskXYScaleMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(DskXYScaleMover)
 public:
  explicit DskXYScaleMover(float sx = 1.0f, float sy = 1.0f, float rise = 0.25f, float hold = 1.0f,
                           float fall = 0.25f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float sx, sy, rise, hold, fall;
  float elapsed = 0.0f;
};

// Lifts a casting monster `height` units into a slow hover while its shadow shrinks, fades and slides
// away: up over `rise`, hovering for `hold`, down over `fall`.
class DskMonsterCastMover : public Vyr::HierMover, public EmwMoverPool<DskMonsterCastMover, 4> {
  VYR_DECLARE_CLASS(DskMonsterCastMover)
 public:
  explicit DskMonsterCastMover(float height = 32.0f, float rise = 1.0f, float hold = 4.0f, float fall = 1.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float elapsed = 0.0f;
  float height, rise, hold, fall;
};

// Turns a figure `rot` direction steps over `duration` seconds and leaves it facing where it started.
// Rotations of one figure run one after the other: a mover waits while another has started.
class DskRotateMover : public Vyr::HierMover, public EmwMoverPool<DskRotateMover, 4> {
  VYR_DECLARE_CLASS(DskRotateMover)
 public:
  explicit DskRotateMover(float duration = 1.0f, uint8_t rot = 16, bool clockwise = false, float delay = 0.0f);
  void Update(float dt) override;
  // Turns the instance; a figure of no directions cannot turn and the mover ends at once.
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float duration;
  float elapsed;
  uint8_t startDir = 0;
  bool startCaptured = false;
  uint8_t rot;
  bool clockwise;
  bool started = false;
};
