#pragma once
// Plays the monster's death after the blow that killed it, counts the kill for the killer and then
// takes the monster off the board.
#include <cstdint>
#include <optional>
#include <string>

#include "game/rules/board/battle_timing.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskMonsterDeathController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterDeathController)
 public:
  static constexpr uint8_t kType = 16;
  static constexpr uint32_t kDuration = 500;

  DskMonsterDeathController() = default;
  // The killer's object id (0 = none), the card play that killed (or none) and the name of what
  // killed.
  DskMonsterDeathController(uint32_t killer, const DskCardContext* context, std::string source);

  uint8_t GetTypeId() override { return kType; }
  uint32_t GetDuration() override { return DskBattleTiming::Scaled(kDuration); }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);
  bool UsesCardContext(const DskCardContext& context) override;

  uint32_t killerId = 0;
  std::string sourceName;
  // The card play that killed the monster, when it died of a card.
  std::optional<DskCardContextCache> cache;
};
