#pragma once
// The monster controller that changes the monster's maximum HP over its duration.
#include <cstdint>

#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/monsters/monster_value_controller.h"

class DskMonsterMaxHPController : public DskMonsterValueController {
  VYR_DECLARE_CLASS(DskMonsterMaxHPController)
 public:
  uint8_t GetTypeId() override { return TYPE_MAX_HP; }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
};
