#pragma once
// A pause on the monster's queue, optionally playing a mover on the figure while it lasts.
#include <cstdint>

#include "engine/anim/hier_mover.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskMonsterWaitController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterWaitController)
 public:
  DskMonsterWaitController() = default;
  // The mover to play (or none) and the pause in milliseconds.
  DskMonsterWaitController(Vyr::HierMover* mover, uint32_t durationMs);
  ~DskMonsterWaitController() override;

  // Adds the observer and waits max(seconds, 0) seconds, without a mover.
  void Setup(Vyr::Object* observer, float seconds);

  uint8_t GetTypeId() override { return TYPE_WAIT; }
  uint32_t GetDuration() override { return DskBattleTiming::Scaled(duration); }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  Vyr::StrongRef<Vyr::HierMover> attachedMover;
  // Milliseconds at normal speed.
  uint32_t duration = 0;
};
