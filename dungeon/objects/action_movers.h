#pragma once
// The movers of a figure doing something on the board: jumps and hops, floating, squash and stretch,
// smashing down, falling over, being pushed, recoiling from a hit, charging, stomping, bleating,
// laughing, lunging, hovering while casting and turning.
#include <cstdint>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

// What the two jumps share: a hop of `height` over `duration` seconds, the shadow following it
// unless `affectShadow` is 0.
class EmwHopMover : public Vyr::HierMover {
 public:
  void Update(float dt) override;

  float duration;
  float elapsed = 0.0f;
  float height;
  uint8_t affectShadow;

 protected:
  EmwHopMover(float height, float duration, bool affectShadow);
};

// One jump of `height` over 0.6 of `duration`, then a small second hop of 0.4 times the height.
class EmwJumpMover : public EmwHopMover, public EmwMoverPool<EmwJumpMover, 4> {
  VYR_DECLARE_CLASS(EmwJumpMover)
 public:
  using EmwMoverPool<EmwJumpMover, 4>::operator new;
  using EmwMoverPool<EmwJumpMover, 4>::operator delete;
  EmwJumpMover(float height = 100.0f, float duration = 0.6f, bool affectShadow = true)
      : EmwHopMover(height, duration, affectShadow) {}
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
};

// A hop on which the figure stretches upwards while the part named like "legs" keeps its stance.
class EmwKangarooJumpMover : public EmwHopMover, public EmwMoverPool<EmwKangarooJumpMover, 4> {
  VYR_DECLARE_CLASS(EmwKangarooJumpMover)
 public:
  using EmwMoverPool<EmwKangarooJumpMover, 4>::operator new;
  using EmwMoverPool<EmwKangarooJumpMover, 4>::operator delete;
  EmwKangarooJumpMover(float height = 100.0f, float duration = 0.6f, bool affectShadow = true)
      : EmwHopMover(height, duration, affectShadow) {}
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
};

// Jumps up to `height` in `jumpTime`, floats there bobbing for `floatTime` and drops in `fallTime`.
class EmwJumpFloatMover : public Vyr::HierMover, public EmwMoverPool<EmwJumpFloatMover, 4> {
  VYR_DECLARE_CLASS(EmwJumpFloatMover)
 public:
  using EmwMoverPool<EmwJumpFloatMover, 4>::operator new;
  using EmwMoverPool<EmwJumpFloatMover, 4>::operator delete;
  EmwJumpFloatMover(float height = 50.0f, float jumpTime = 0.5f, float floatTime = 2.0f, float fallTime = 0.2f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float elapsed = 0.0f;
  float height, jumpTime, floatTime, fallTime;
};

// Squat, stretch and settle of a small hop; the phase runs from minus the delay to 2.5.
class EmwJumpFlexMover : public Vyr::HierMover, public EmwMoverPool<EmwJumpFlexMover, 8> {
  VYR_DECLARE_CLASS(EmwJumpFlexMover)
 public:
  using EmwMoverPool<EmwJumpFlexMover, 8>::operator new;
  using EmwMoverPool<EmwJumpFlexMover, 8>::operator delete;
  EmwJumpFlexMover(float flexPower = 0.2f, float speedMult = 1.0f, bool forPlayer = false, float delay = 0.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float phase;
  float flexPower;
  float rate;
  uint8_t forPlayer;
};

// Rises to `height` over 0.85 of the duration and slams down in the rest.
class EmwSmashMover : public Vyr::HierMover, public EmwMoverPool<EmwSmashMover, 4> {
  VYR_DECLARE_CLASS(EmwSmashMover)
 public:
  using EmwMoverPool<EmwSmashMover, 4>::operator new;
  using EmwMoverPool<EmwSmashMover, 4>::operator delete;
  EmwSmashMover(float height = 100.0f, float duration = 0.5f, float delay = 0.0f, bool affectShadow = true);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float duration;
  float elapsed;  // from minus the delay
  float height;
  uint8_t affectShadow;
};

// Jumps up to `height` and keels over to the right (side +1) or left (-1); the fall takes
// `duration` seconds after `delay` and is complete at 90 % of it.
class EmwFallDownMover : public Vyr::HierMover, public EmwMoverPool<EmwFallDownMover, 4> {
  VYR_DECLARE_CLASS(EmwFallDownMover)
 public:
  using EmwMoverPool<EmwFallDownMover, 4>::operator new;
  using EmwMoverPool<EmwFallDownMover, 4>::operator delete;
  EmwFallDownMover(float height = 150.0f, float duration = 1.0f, bool keelRight = false, float delay = 0.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float duration;
  float elapsed;  // from minus the delay
  float height;
  int8_t side;
};

// Pushes the figure away with a constant acceleration for `duration` seconds after `delay`.
class EmwAccelMover : public Vyr::HierMover, public EmwMoverPool<EmwAccelMover, 4> {
  VYR_DECLARE_CLASS(EmwAccelMover)
 public:
  using EmwMoverPool<EmwAccelMover, 4>::operator new;
  using EmwMoverPool<EmwAccelMover, 4>::operator delete;
  EmwAccelMover(float duration = 1.0f, float delay = 0.0f, float accelX = 0.0f, float accelY = -100.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  // The body's offset now: the acceleration times the elapsed time squared.
  Vyr::Point2D<float> GetOffset() const;

  float duration;
  float elapsed;  // from minus the delay
  Vyr::Point2D<float> accel;
};

// A tinted shake whose remaining part falls from 1 to 0 at `rate` per second. A strength of at most
// 0 lays the tint over the flash colour instead of multiplying the colour.
class EmwHitMover : public Vyr::HierMover, public EmwMoverPool<EmwHitMover, 16> {
  VYR_DECLARE_CLASS(EmwHitMover)
 public:
  using EmwMoverPool<EmwHitMover, 16>::operator new;
  using EmwMoverPool<EmwHitMover, 16>::operator delete;
  EmwHitMover(float strength = 4.0f, float rate = 4.0f, Vyr::Color color = Vyr::Color(0xFFFF0000u));
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float remaining = 1.0f;
  float strength, rate;
  float noiseTime;  // starts anywhere in [0, 20) so that two hits shake differently
  Vyr::Color color;
};

// Grows by `grow` and trembles up to `shake` units (upwards and sideways) while charging for
// `chargeTime` seconds.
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

// The legs stomp in turn, `stompsLeft` times at `speed` stomps per second; the parts named "leg_<digit>"
// lift one after the other, the main body shudders and body type 1 bobs.
class EmwLegStompMover : public Vyr::HierMover, public EmwMoverPool<EmwLegStompMover, 4> {
  VYR_DECLARE_CLASS(EmwLegStompMover)
 public:
  using EmwMoverPool<EmwLegStompMover, 4>::operator new;
  using EmwMoverPool<EmwLegStompMover, 4>::operator delete;
  EmwLegStompMover(int32_t numStomps = 2, int32_t numLegs = 8, float speed = 1.0f, float scale = 1.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float stompsLeft;
  int32_t numLegs;
  float speed, scale;
};

// A short bleating shudder of the main body over 2/3 s.
class EmwBleatMover : public Vyr::HierMover, public EmwMoverPool<EmwBleatMover, 4> {
  VYR_DECLARE_CLASS(EmwBleatMover)
 public:
  using EmwMoverPool<EmwBleatMover, 4>::operator new;
  using EmwMoverPool<EmwBleatMover, 4>::operator delete;
  EmwBleatMover() = default;
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float progress = 0.0f;
};

// A laughing bob of the main body for `duration` seconds, swelling in and out over 30 % of it.
class EmwLaughMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwLaughMover)
 public:
  explicit EmwLaughMover(float duration = 2.0f) : duration(duration) {}
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return true; }
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  float elapsed = 0.0f;
  float duration;
};

// What the attack lunges share: `count` actions of 1 / `rate` seconds each along `delta` and back.
class EmwGenericActionMover : public Vyr::HierMover {
 public:
  // The length of one action in seconds.
  virtual float GetActionDuration() { return 1.0f / rate; }
  void Update(float dt) override;

  float progress = 0.0f;
  uint8_t count;  // actions left, at least 1
  Vyr::Point2D<float> delta;
  float rate;

 protected:
  // A count below 2 makes one action.
  EmwGenericActionMover(float dx, float dy, float speed, uint8_t numActions);
};

// The lunge of an attack: out along `delta` and back, lifting the body over the first half.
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

// The spider's lob: the action mover with a higher lift. Lives in the action mover's pool.
class EmwSpiderLobAttackMover : public EmwActionMover {
  VYR_DECLARE_CLASS(EmwSpiderLobAttackMover)
 public:
  using EmwActionMover::EmwActionMover;
  float GetLiftAmplitude(float bobAmplitude) override;
};

// A plant's lunge: only the main body type moves.
class EmwZombiePlantAttackMover : public EmwGenericActionMover, public EmwMoverPool<EmwZombiePlantAttackMover, 16> {
  VYR_DECLARE_CLASS(EmwZombiePlantAttackMover)
 public:
  using EmwMoverPool<EmwZombiePlantAttackMover, 16>::operator new;
  using EmwMoverPool<EmwZombiePlantAttackMover, 16>::operator delete;
  EmwZombiePlantAttackMover(float dx = 0.0f, float dy = 0.0f, float speed = 1.0f, uint8_t numActions = 1)
      : EmwGenericActionMover(dx, dy, speed, numActions) {}
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
};

// Rises and hovers while casting, until killed or until its auto-kill countdown runs out. The
// height is always 32 units, whatever a caller asks for.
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

// Turns the figure through `steps` directions (against the direction order with sign -1) over
// `duration` seconds. Start direction 255 takes the direction the figure faces when first applied.
class EmwRotateMover : public Vyr::HierMover, public EmwMoverPool<EmwRotateMover, 4> {
  VYR_DECLARE_CLASS(EmwRotateMover)
 public:
  using EmwMoverPool<EmwRotateMover, 4>::operator new;
  using EmwMoverPool<EmwRotateMover, 4>::operator delete;
  EmwRotateMover(float duration = 1.0f, uint8_t startDir = 255, uint8_t steps = 16, int8_t sign = -1)
      : duration(duration), startDir(startDir), steps(steps), sign(sign) {}
  void Update(float dt) override;
  // Writes the instance's direction; the records are left alone. On a hierarchy without directions
  // the mover ends without turning.
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float duration;
  float elapsed = 0.0f;
  uint8_t startDir;
  uint8_t steps;
  int8_t sign;
};
