#pragma once
// The teleport: the monster vanishes, is moved while hidden and shows up at the destination.
#include <cstdint>

#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/monsters/monster_move_controller.h"

class DskDungeon;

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
