#pragma once
// Stuns the monster while it lives beside the monster's queue: the monster's intent becomes its
// class's stun action, and the intent it had comes back when the stun ends.
#include <cstdint>

#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskMonsterStunController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterStunController)
 public:
  static constexpr float kMarkerFadeSeconds = 0.5f;
  uint8_t GetTypeId() override { return TYPE_STUN; }
  bool HasDuration() override { return false; }
  // Remembers the intent and, where the monster is decided, queues the choice of the class's stun
  // action.
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  // Gives the remembered intent back as the preferred one.
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  bool showEffect = true;
  bool hadIntent = false;
  uint32_t savedIntentIndex = 0;
};
