#pragma once
// Block travels with its change ahead of its duration.
#include <cstdint>

#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/monsters/monster_value_controller.h"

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
