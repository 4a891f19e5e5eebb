#pragma once
// The base of the controllers that change a monster's numbers when their turn on the monster's
// queue comes (each kind has a header of its own in this folder). Each does nothing (and says
// nothing) on a monster that is already down, and ends at its first update then.
#include <cstdint>

#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/board/multiplayer_obj.h"

// What the HP, maximum HP and block controllers share: a change over a duration. Not a class of its
// own on the registry: each kind's base there is the monster controller.
class DskMonsterValueController : public DskMonsterObjController {
 public:
  uint32_t GetDuration() override;
  bool Update(DskDungeon* arena, DskMultiplayerObj* figure) override;
  void Encode(Vyr::File* stream) override;
  bool Decode(Vyr::File* stream) override;
  template <class S>
  bool Fields(S& s);

  uint32_t duration = 0;
  int32_t change = 0;
  bool showEffect = true;
};

// One hit on the monster, with the card play that dealt it when there was one.
class DskMonsterObj;

namespace DskMonsterValueControllerShared {

// The monster a controller acts on, when it is alive enough for the change to apply.
DskMonsterObj* LivingMonster(DskMultiplayerObj* figure, int32_t threshold);

// Effect controllers end at once on a monster that is down.
bool MonsterDown(DskMultiplayerObj* figure);

}  // namespace DskMonsterValueControllerShared
