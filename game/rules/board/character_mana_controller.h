#pragma once
// The hero controller that changes the hero's mana.
#include <cstdint>

#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskCharacterManaController : public DskCharacterValueController {
  VYR_DECLARE_CLASS(DskCharacterManaController)
 public:
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  uint8_t GetTypeId() override { return TYPE_MANA; }
};
