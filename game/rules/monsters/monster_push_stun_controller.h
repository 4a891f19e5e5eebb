#pragma once
// Puts a stun beside the queue once the animations before it have played.
#include <cstdint>

#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskMonsterPushStunController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterPushStunController)
 public:
  uint8_t GetTypeId() override { return TYPE_PUSH_STUN; }
  uint32_t GetDuration() override { return 1; }
  // A stun already there stays alone; no begin event of its own.
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  // No finish event.
  void NotifyFinish(DskDungeon*, DskMultiplayerObj*) override {}
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  bool showEffect = true;
};
