#pragma once
#include <cstdint>

#include "game/battle/battle_figures.h"
#include "game/blocks/card_context_cache.h"

class DskCharacterObjController : public DskDungeonObjController {
  VYR_DECLARE_CLASS(DskCharacterObjController)
 public:
  enum TypeId : uint8_t {
    TYPE_APPEAR = 1,
    TYPE_HIT = 2,
    TYPE_HP = 3,
    TYPE_MAX_HP = 4,
    TYPE_MANA = 5,
    TYPE_BLOCK = 6,
    TYPE_MAX_BLOCK = 7,
    TYPE_DEATH = 8,
    TYPE_MELEE_ATTACK = 9,
  };

  int32_t GetSide() override { return kHeroSide; }
  // Reads the type byte and the controller of that id in the hero table; null for 0, an unknown id
  // (logged) or a controller that cannot be read.
  static Vyr::StrongRef<DskCharacterObjController> DecodeAction(Vyr::File* stream);

 protected:
  static DskCharacterObj* Hero(DskMultiplayerObj* figure);
  // The duration of a value change: 500 ms at normal monster speed with the default effect, else 1.
  static uint32_t ValueChangeDuration(bool defaultEffect);
};
