#pragma once
// Shows the intent the monster chose for its next turn once the animations before it have played.
#include <cstdint>

#include "game/rules/board/battle_timing.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskMonsterChooseIntentController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterChooseIntentController)
 public:
  static constexpr uint8_t kType = 15;
  static constexpr uint32_t kDuration = 500;

  uint8_t GetTypeId() override { return kType; }
  uint32_t GetDuration() override { return DskBattleTiming::Scaled(kDuration); }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  // Index of the action in the monster's class; -1 = none.
  int32_t intentIndex = -1;
  // An action the monster cannot use now is replaced by the class's own choice.
  bool checkUsability = false;
};
