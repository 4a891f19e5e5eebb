#pragma once
// The walk: along the line from `from` to `to`, at `speed` units per second.
#include <cstdint>

#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/monsters/monster_move_controller.h"

class DskDungeon;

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
