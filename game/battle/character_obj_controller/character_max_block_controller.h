/*
 * Declares the controller that changes a hero's maximum block.
 */
#pragma once
#include <cstdint>

#include "game/battle/battle_figures.h"
#include "game/battle/character_obj_controller/character_value_controller.h"
#include "game/blocks/card_context_cache.h"

class DskCharacterMaxBlockController : public DskCharacterValueController {
  VYR_DECLARE_CLASS(DskCharacterMaxBlockController)
 public:
  /* Encoding is inherited, as the base's change and defaultEffect are all it carries. */
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  uint8_t GetTypeId() override { return TYPE_MAX_BLOCK; }
};
