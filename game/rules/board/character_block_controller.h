#pragma once
// The hero controller that changes the hero's block, keeping the card play that gave it.
#include <cstdint>
#include <optional>

#include "engine/core/property.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskCharacterBlockController : public DskCharacterValueController {
  VYR_DECLARE_CLASS(DskCharacterBlockController)
 public:
  // Sets the change and the effect flag and, with a context, keeps it.
  void Setup(int32_t change, bool defaultEffect, const DskCardContext* context, bool hasContext);
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  bool Update(DskDungeon* arena, DskMultiplayerObj* figure) override;
  // The value change, then the card context cache with its presence flag.
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);
  bool UsesCardContext(const DskCardContext& context) override;
  uint8_t GetTypeId() override { return TYPE_BLOCK; }

  std::optional<DskCardContextCache> cache;
};
