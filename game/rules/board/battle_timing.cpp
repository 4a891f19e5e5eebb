/*
 * Turns lengths in milliseconds into whole battle-clock milliseconds, dividing them by the monster
 * turn speed where asked and capping results at the 32-bit maximum.
 */
#include "game/rules/board/battle_timing.h"

#include <cmath>

#include "game/rules/board/dungeon.h"

namespace DskBattleTiming {

float MonsterSpeed(const DskDungeon* arena) { return SafeSpeed(arena ? arena->monsterSpeedFactor : 1.0f); }

float CurrentSpeed() { return MonsterSpeed(DskDungeon::Instance()); }

uint32_t Scaled(uint32_t ms, float speed) {
  const double scaled = static_cast<double>(ms) / static_cast<double>(SafeSpeed(speed));
  return scaled >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(scaled);
}

uint32_t Scaled(uint32_t ms) { return Scaled(ms, CurrentSpeed()); }

uint32_t WholeMs(float ms, uint32_t least) {
  const double whole = std::floor(static_cast<double>(ms));
  // The negated test also holds for NaN, which therefore returns `least` before reaching a cast
  // that is undefined for it.
  if (!(whole >= static_cast<double>(least))) return least;
  return whole >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(whole);
}

}  // namespace DskBattleTiming
