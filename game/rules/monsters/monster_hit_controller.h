#pragma once
// One hit on the monster, with the card play that dealt it when there was one.
#include <cstdint>
#include <optional>
#include <string>

#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskMonsterObj;

class DskMonsterHitController : public DskMonsterObjController {
  VYR_DECLARE_CLASS(DskMonsterHitController)
 public:
  static constexpr uint32_t kDefaultDuration = 250;
  // Flag 0x20 of the damage flags: the hit ignores block.
  static constexpr uint8_t kPiercing = 0x20;

  // The monster's "speed_up_monster_actions" factor for one more quick action (counted by the
  // influence); 1 without the influence.
  static float GetSpeedUpFactor(DskDungeon* arena, DskMonsterObj* monster);

  uint8_t GetTypeId() override { return TYPE_HIT; }
  uint32_t GetDuration() override { return duration; }
  // Shortened by the monster's speed-up of consecutive actions.
  void OnQueued(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  bool Update(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);
  bool UsesCardContext(const DskCardContext& context) override;
  // Keeps a snapshot of the play that dealt the hit.
  void SetContext(const DskCardContext& context);

  uint16_t damage = 1;
  uint8_t damageFlags = 0;
  uint32_t sourceObjectId = 0;
  uint32_t swooshKind = 0;
  bool showSwoosh = false;
  uint32_t duration = kDefaultDuration;
  std::string sourceName;
  // The card play that dealt the hit, when there was one; rebuilt on the arena when the hit runs.
  std::optional<DskCardContextCache> cache;
};
