#pragma once
// Where one monster of a battle starts and with what: chosen with the battle, rewritten by the
// hero's torments, and carried to the board (in co-op, to every peer).
#include <cstdint>
#include <string>

#include "engine/core/geometry.h"

struct DskMonsterPlacement {
  std::string monsterClass;
  Vyr::Point2D<float> position{0, 0};
  uint32_t maxHP = 0;
  uint32_t startingHP = 0;
  uint32_t drawnStrength = 0;
  uint32_t strength = 0;
  uint32_t block = 0;
  uint32_t hero = 0;  // the figure id of the hero in whose sector the monster stands
  bool stunImmune = false;
  bool freezeImmune = false;
};
