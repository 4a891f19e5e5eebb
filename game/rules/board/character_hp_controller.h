#pragma once
// The hero controller that changes the hero's HP, optionally never below 1.
#include <cstdint>
#include <string>

#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

class DskCharacterHPController : public DskCharacterValueController {
  VYR_DECLARE_CLASS(DskCharacterHPController)
 public:
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);
  uint8_t GetTypeId() override { return TYPE_HP; }

  // The change cannot bring HP below 1.
  bool keepAlive = false;
  std::string reason;
};
