#pragma once
// Takes the monster off the board with the chosen disappearing style, fading it out; it leaves, it
// is not killed.
#include <cstdint>

#include "game/rules/board/battle_timing.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskMonsterEscapeController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterEscapeController)
 public:
  static constexpr uint32_t kDuration = 1500;
  DskMonsterEscapeController() = default;
  explicit DskMonsterEscapeController(int32_t transition) : transitionType(transition) {}

  uint8_t GetTypeId() override { return TYPE_ESCAPE; }
  uint32_t GetDuration() override { return DskBattleTiming::Scaled(kDuration); }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  // The disappear style; -1 = the default one.
  int32_t transitionType = -1;
};
