#pragma once
// The hero controller that plays the hero's death on its figure.
#include <cstdint>

#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskCharacterDeathController : public DskCharacterObjController {
  VYR_DECLARE_CLASS(DskCharacterDeathController)
 public:
  uint32_t GetDuration() override { return 1500; }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  uint8_t GetTypeId() override { return TYPE_DEATH; }
};
