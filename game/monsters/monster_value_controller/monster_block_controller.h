#pragma once
#include <cstdint>

#include "game/battle/battle_figures.h"
#include "game/blocks/card_context_cache.h"
#include "game/monsters/monster_value_controller/monster_value_controller.h"

// Block travels with its change ahead of its duration.
class DskMonsterBlockController : public DskMonsterValueController {
  VYR_DECLARE_CLASS(DskMonsterBlockController)
 public:
  DskMonsterBlockController() { showEffect = false; }
  uint8_t GetTypeId() override { return TYPE_BLOCK; }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);
  // The sound of a block change from old to new; null when nothing changed.
  static const char* ChooseSound(int32_t oldBlock, int32_t newBlock);
};
