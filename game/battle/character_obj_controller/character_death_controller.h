/*
 * Declares the controller that presents a hero's death, acting both when it starts and when it
 * finishes.
 */
#pragma once
#include <cstdint>

#include "game/battle/battle_figures.h"
#include "game/battle/character_obj_controller/character_obj_controller.h"
#include "game/blocks/card_context_cache.h"

class DskCharacterDeathController : public DskCharacterObjController {
  VYR_DECLARE_CLASS(DskCharacterDeathController)
 public:
  /* A fixed 1500 ms, independent of the monster speed that shortens value changes. */
  uint32_t GetDuration() override { return 1500; }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  uint8_t GetTypeId() override { return TYPE_DEATH; }
};
