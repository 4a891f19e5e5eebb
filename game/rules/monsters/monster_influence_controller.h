#pragma once
// Carries the targets and the value of a monster's influence to the action at its begin.
#include <cstdint>
#include <vector>

#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskMonsterInfluenceController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterInfluenceController)
 public:
  static constexpr uint32_t kDuration = 1000;

  uint8_t GetTypeId() override { return TYPE_INFLUENCE; }
  uint32_t GetDuration() override;
  // The begin event, with the targets and the value, goes to the observers only.
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  uint32_t value = 0;
  std::vector<uint32_t> targetIds;
};
