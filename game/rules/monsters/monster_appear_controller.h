#pragma once
// Shows the monster arriving on the board (a summon landing, a monster joining).
#include <cstdint>

#include "game/rules/board/battle_timing.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskMonsterAppearController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterAppearController)
 public:
  static constexpr uint8_t kType = 14;
  static constexpr uint32_t kDuration = 1000;

  uint8_t GetTypeId() override { return kType; }
  uint32_t GetDuration() override { return DskBattleTiming::Scaled(kDuration); }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  // Fade the figure back to fully visible when it has arrived (a summoned monster shows up hidden).
  bool restoreOpacity = false;
};
