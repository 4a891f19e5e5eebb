#pragma once
// The base of the object controllers that present every change to a hero on its figure, and of
// the value changes among them (each kind has a header of its own in this folder). Each applies its
// change when it starts, so the numbers change in step with the animation.
#include <cstdint>

#include "engine/core/ref_obj.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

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
