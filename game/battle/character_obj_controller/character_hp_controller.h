/*
 * Declares the controller that applies an HP change to a hero and carries its reason and lower
 * limit to the peers.
 */
#pragma once
#include <cstdint>
#include <string>

#include "game/battle/battle_figures.h"
#include "game/battle/character_obj_controller/character_value_controller.h"
#include "game/blocks/card_context_cache.h"

class DskCharacterHPController : public DskCharacterValueController {
  VYR_DECLARE_CLASS(DskCharacterHPController)
 public:
  void NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) override;
  // Overridden with Decode because keepAlive and reason come on top of the base's fields; both
  // must keep the same order.
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);
  uint8_t GetTypeId() override { return TYPE_HP; }

  // The change cannot bring HP below 1.
  bool keepAlive = false;
  std::string reason;
};
