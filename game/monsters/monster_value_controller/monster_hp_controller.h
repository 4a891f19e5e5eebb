/*
 * Changes a monster's hit points by a signed amount when it starts; duration, update and stream
 * format come from its base.
 */
#pragma once
#include <cstdint>

#include "game/battle/battle_figures.h"
#include "game/blocks/card_context_cache.h"
#include "game/monsters/monster_value_controller/monster_value_controller.h"

class DskMonsterHPController : public DskMonsterValueController {
  VYR_DECLARE_CLASS(DskMonsterHPController)
 public:
  uint8_t GetTypeId() override { return TYPE_HP; }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
};
