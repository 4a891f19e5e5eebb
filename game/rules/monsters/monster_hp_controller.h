#pragma once
// The monster controller that changes the monster's HP over its duration.
#include <cstdint>

#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/monsters/monster_value_controller.h"

class DskMonsterHPController : public DskMonsterValueController {
  VYR_DECLARE_CLASS(DskMonsterHPController)
 public:
  uint8_t GetTypeId() override { return TYPE_HP; }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
};
