#pragma once
// The hero controller that lands a hit on the hero's figure, with the card play that dealt it when
// there was one.
#include <cstdint>
#include <optional>

#include "engine/core/property.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskCharacterHitController : public DskCharacterObjController {
  VYR_DECLARE_CLASS(DskCharacterHitController)
 public:
  uint32_t GetDuration() override { return duration; }
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  bool Update(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);
  bool UsesCardContext(const DskCardContext& context) override;
  uint8_t GetTypeId() override { return TYPE_HIT; }
  void SetContext(const DskCardContext& context) { cache.emplace().Assign(context); }

  DskCharacterObj::HitRecord hit;
  uint32_t sourceObjectId = 0;
  std::optional<uint32_t> swoosh;
  uint32_t duration = 250;
  int32_t result = 0;
  std::optional<DskCardContextCache> cache;
};
