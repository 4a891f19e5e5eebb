#pragma once
// The hero controller that changes the hero's maximum block.
#include <cstdint>

#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskCharacterMaxBlockController : public DskCharacterValueController {
  VYR_DECLARE_CLASS(DskCharacterMaxBlockController)
 public:
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  uint8_t GetTypeId() override { return TYPE_MAX_BLOCK; }
};
