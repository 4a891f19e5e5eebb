#pragma once
#include <cstdint>

#include "game/battle/battle_figures.h"
#include "game/battle/character_obj_controller/character_obj_controller.h"
#include "game/blocks/card_context_cache.h"

class DskCharacterDungeonComponent;

// The shared shape of the HP, maxima, mana and block controllers: a change and whether the default
// effect plays.
class DskCharacterValueController : public DskCharacterObjController {
 public:
  uint32_t GetDuration() override { return ValueChangeDuration(defaultEffect); }
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  int32_t change = 0;
  bool defaultEffect = true;

 protected:
  // The hero's battle values, or null.
  static DskCharacterDungeonComponent* Values(DskMultiplayerObj* figure);
  // value + change, kept within low and high.
  int16_t Changed(int32_t value, int32_t low = 0, int32_t high = 32767) const;
};
