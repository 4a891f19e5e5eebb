#pragma once
// Freezes the monster while it lives beside the monster's queue: it begins when put there and
// finishes when taken out.
#include <cstdint>

#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskMonsterFreezeController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterFreezeController)
 public:
  uint8_t GetTypeId() override { return TYPE_FREEZE; }
  bool HasDuration() override { return false; }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  bool showEffect = true;
};
