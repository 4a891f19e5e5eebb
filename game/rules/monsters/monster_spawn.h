#pragma once
// One monster to be summoned: what it is, its numbers and where its spark flies from and to.
#include <cstdint>

#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"

class DskDungeon;
class DskMonsterClass;
class DskMonsterObj;

struct DskMonsterSpawn {
  Vyr::StrongRef<DskMonsterClass> monsterClass;
  int32_t hitPoints = 1;
  int32_t block = 0;
  int32_t strength = 0;
  uint8_t stunImmune = 0;
  uint8_t freezeImmune = 0;
  // The summoner's position and the spot the monster will stand on.
  Vyr::Point2D<float> start{0.0f, 0.0f};
  Vyr::Point2D<float> end{0.0f, 0.0f};
  // The number in the spark's effect names.
  uint32_t sparkStyle = 1;
  float speedMultiplier = 1.0f;

  // The spawn after every hero's torments had their say: for each hero of the board in id order,
  // its "Torments" then its "Battle Torments", each torment's monster-rewriting modifiers in order,
  // each given the spawn as it came in and the spawn so far. The torments answer it through the
  // monsters' edge (monster_edges.h).
  static DskMonsterSpawn ApplyCharacterModifiers(DskDungeon* dungeon, const DskMonsterSpawn& spawn,
                                                 DskMonsterObj* summoner);
};
