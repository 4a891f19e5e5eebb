#pragma once
// The hero controller that plays a melee attack of the hero's figure at a speed, with the card play
// it belongs to.
#include <cstdint>

#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskCharacterMeleeAttackController : public DskCharacterObjController {
  VYR_DECLARE_CLASS(DskCharacterMeleeAttackController)
 public:
  // Speeds at or below 0 (from data or a peer) count as this.
  static constexpr float kMinSpeed = 0.1f;

  // floor(1000 / speed) milliseconds.
  uint32_t GetDuration() override;
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  bool Update(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);
  bool UsesCardContext(const DskCardContext& context) override;
  uint8_t GetTypeId() override { return TYPE_MELEE_ATTACK; }
  void SetContext(const DskCardContext& context) { cache.Assign(context); }
  float GetSpeed() const { return speed > kMinSpeed ? speed : kMinSpeed; }

  float speed = 2.0f;
  DskCardContextCache cache;
  float progress = 0.0f;
  uint8_t savedDirection = 0;
};
