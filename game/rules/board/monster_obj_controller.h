#pragma once
// The base of the controllers that act on a monster figure; the monster code adds the kinds.
#include <cstdint>
#include <vector>

#include "game/rules/board/dungeon_obj_controller.h"

class DskDungeon;
class DskMultiplayerObj;

class DskMonsterObjController : public DskDungeonObjController {
  VYR_DECLARE_CLASS(DskMonsterObjController)
 public:
  // Type bytes of the monster controllers, as they travel to co-op peers.
  enum Type : uint8_t {
    TYPE_NONE = 0,
    TYPE_ATTACK = 1,
    TYPE_WALK = 2,
    TYPE_JUMP = 3,
    TYPE_TELEPORT = 4,
    TYPE_HIT = 5,
    TYPE_HP = 6,
    TYPE_MAX_HP = 7,
    TYPE_STRENGTH = 8,
    TYPE_BLOCK = 9,
    TYPE_FREEZE = 10,
    TYPE_STUN = 11,
    TYPE_PUSH_STUN = 12,
    TYPE_ESCAPE = 13,
    TYPE_APPEAR = 14,
    TYPE_CHOOSE_INTENT = 15,
    TYPE_DEATH = 16,
    TYPE_WAIT = 17,
    TYPE_SPARK_SUMMON = 18,
    TYPE_INFLUENCE = 19,
    TYPE_DEVOUR = 20,
  };
  int32_t GetSide() override { return kMonsterSide; }

  // Called by the monster right after queuing the controller, while a battle arena exists.
  virtual void OnQueued(DskDungeon* arena, DskMultiplayerObj* figure) {}
  // A cue to the observers only: the ids and the value the controller reports.
  void NotifyCue(DskDungeon* arena, DskMultiplayerObj* figure, std::vector<uint32_t> ids, int32_t value);
};
