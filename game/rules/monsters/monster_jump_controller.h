#pragma once
// The jump: crouches, takes off at a quarter of its time, flies in an arc and lands at three
// quarters.
#include <cstdint>

#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/monsters/monster_move_controller.h"

class DskDungeon;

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
