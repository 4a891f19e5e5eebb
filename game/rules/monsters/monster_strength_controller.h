#pragma once
// The monster controller that changes the monster's strength, or resets it to the class's base.
#include <cstdint>

#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskMonsterStrengthController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterStrengthController)
 public:
  uint8_t GetTypeId() override { return TYPE_STRENGTH; }
  uint32_t GetDuration() override;
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  bool Update(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  uint32_t duration = 250;
  int32_t change = 0;
  // Set by some creators and carried to peers; the controller does not read it.
  uint8_t creatorFlag = 0;
  bool resetToBase = false;
  bool showEffect = true;
};
