#pragma once
// Freeze and stun last until something ends them: they live beside the monster's queue, beginning
// when put there and finishing when taken out. A stun arrives in turn order through a push-stun
// queued like any controller; a stunned monster's intent becomes its class's stun action, and the
// intent it had comes back when the stun ends.
#include <cstdint>

#include "game/rules/board/battle_figures.h"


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

// Puts a stun beside the queue once the animations before it have played.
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
