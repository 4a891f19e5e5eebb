#pragma once
// The hero controller that plays the figure's appearance on the board.
#include <cstdint>

#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskCharacterAppearController : public DskCharacterObjController {
  VYR_DECLARE_CLASS(DskCharacterAppearController)
 public:
  uint32_t GetDuration() override { return 1000; }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  uint8_t GetTypeId() override { return TYPE_APPEAR; }
};
