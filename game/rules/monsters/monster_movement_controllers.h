#pragma once
// A monster changes place in one of three styles: it walks, jumps in an arc, or vanishes and shows
// up at the destination. The move keeps the destination reserved until it ends.
#include <cstdint>

#include "engine/core/geometry.h"
#include "game/rules/board/battle_figures.h"

class DskDungeon;
class DskMonsterObj;

namespace DskDungeonHelpers {

// Queues a move of the monster to the destination, reserving it, and has the monster choose its
// intent again afterwards; true when a move was queued. A frozen monster asked by an observer only
// thaws: a 0.2 s wait for the observer instead, and false.
bool MoveMonsterTo(DskDungeon* arena, DskMonsterObj* monster, float speed, uint8_t style, Vyr::Object* observer,
                   Vyr::Point2D<float> destination);

}  // namespace DskDungeonHelpers

class DskDungeon;

// What the three styles share: the reservation that lives as long as the move, and its ends.
class DskMonsterMoveController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterMoveController)
 public:
  enum Style : uint8_t { STYLE_WALK = 0, STYLE_JUMP = 1, STYLE_TELEPORT = 2 };
  static constexpr uint8_t kWalkType = 2;
  static constexpr uint8_t kJumpType = 3;
  static constexpr uint8_t kTeleportType = 4;

  // A new, unqueued controller of the style (a style it does not know walks, with an error line).
  // The monster turn's speed is applied here, once.
  static DskMonsterMoveController* Create(float speed, uint8_t style, Vyr::Object* observer,
                                          Vyr::Point2D<float> from, Vyr::Point2D<float> to);

  // Removes the reservation when it still stands, then the base finish.
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  // The base fields, then from, to and the style's floats.
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  float Distance() const;

  // The destination's reserved space; gone with the move.
  Vyr::WeakRef attachedObject;
  Vyr::Point2D<float> from{0, 0};
  Vyr::Point2D<float> to{0, 0};

 protected:
  // Places the figure on `to` (collision applies), back in its idle state facing the arena centre,
  // and fades it in.
  void SnapAndSettle(DskDungeon* arena, DskMultiplayerObj* figure);
  // Moves the figure to the point, with collision.
  static void MoveFigureTo(DskDungeon* arena, DskMultiplayerObj* figure, Vyr::Point2D<float> point);
  // How many floats of the style travel after from and to.
  virtual int SentFloats() const = 0;
  virtual float* Floats() = 0;
};

class DskDungeon;

// The walk: along the line from `from` to `to`, at `speed` units per second.
class DskMonsterWalkController : public DskMonsterMoveController {
  VYR_DECLARE_CLASS(DskMonsterWalkController)
 public:
  static constexpr float kUnitsPerSecond = 200.0f;
  uint8_t GetTypeId() override { return kWalkType; }
  // max(1, floor(walk time x 1000)).
  uint32_t GetDuration() override;
  // The monster's walk animation follows the speed; the figure is placed on `from`.
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  // Along the line by progress, facing the way it goes.
  bool Update(DskDungeon* arena, DskMultiplayerObj* figure) override;
  // Settles, then reports the arrival as its cue.
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;

  // Units per second and seconds.
  float speed = kUnitsPerSecond;
  float walkTime = 1.0f;

 protected:
  int SentFloats() const override { return 2; }
  float* Floats() override { return &speed; }
};

class DskDungeon;

// The jump: crouches, takes off at a quarter of its time, flies in an arc and lands at three
// quarters.
class DskMonsterJumpController : public DskMonsterMoveController {
  VYR_DECLARE_CLASS(DskMonsterJumpController)
 public:
  static constexpr float kMinHeight = 50.0f;
  static constexpr float kMaxHeight = 300.0f;
  // Squash and stretch at the crouch (power, speed per speed factor) and at the landing.
  static constexpr float kCrouchFlex = 0.2f, kCrouchRate = 4.0f;
  static constexpr float kLandingFlex = 0.1f, kLandingRate = 0.5f;
  uint8_t GetTypeId() override { return kJumpType; }
  // max(1, floor(1000 / speed factor)).
  uint32_t GetDuration() override;
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  // Stays put for the first quarter, lands at three quarters (a cubic ease-out); the landing is the
  // cue.
  bool Update(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;

  // 0.4 of the distance, within 50..300.
  float GetJumpHeight() const;

  float speedFactor = 1.0f;
  float lastProgress = 0.0f;

 protected:
  int SentFloats() const override { return 1; }
  float* Floats() override { return &speedFactor; }
};

class DskDungeon;

// The teleport: the monster vanishes, is moved while hidden and shows up at the destination.
class DskMonsterTeleportController : public DskMonsterMoveController {
  VYR_DECLARE_CLASS(DskMonsterTeleportController)
 public:
  uint8_t GetTypeId() override { return kTeleportType; }
  // max(1, floor(2000 / speed factor)).
  uint32_t GetDuration() override;
  // Fades the figure out and plays its vanishing.
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  // Hidden from 0.4, moved at 0.5, shown again from 0.66 of the way.
  bool Update(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;

  float speedFactor = 1.0f;
  float lastProgress = 0.0f;

 protected:
  int SentFloats() const override { return 1; }
  float* Floats() override { return &speedFactor; }
};
