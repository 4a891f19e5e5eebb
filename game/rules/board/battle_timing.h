#pragma once
// The battle's timing rule: times in seconds become whole milliseconds of the battle clock, and the
// lengths of monster controllers follow the monster turn's speed.
#include <concepts>
#include <cstdint>

#include "engine/core/saturate.h"

class DskDungeon;

namespace DskBattleTiming {

// Whole milliseconds of a time in seconds: rounded to the nearest, held to the clock's range (a
// negative time or NaN gives 0). A float time rounds in float, as every peer's co-op clock does.
template <std::floating_point Real>
uint32_t ToMs(Real seconds) {
  return Vyr::Saturate<uint32_t>(seconds * Real(1000) + Real(0.5));
}

// A speed factor; one that would stop or reverse the clock (0, negative, NaN) counts as 1.
inline float SafeSpeed(float speed) { return speed > 0.0f ? speed : 1.0f; }

// The monster turn speed of a battle (1 normally, 5 fast-forwarded); 1 without a battle.
float MonsterSpeed(const DskDungeon* arena);
// The monster turn speed of the current battle.
float CurrentSpeed();

// Milliseconds divided by a speed (made safe as above), rounded down. Speeds below 1 could stretch a
// length past the 32-bit range; it stops at the largest.
uint32_t Scaled(uint32_t ms, float speed);
// Milliseconds divided by the current monster turn speed.
uint32_t Scaled(uint32_t ms);

// Whole milliseconds of a length in milliseconds (a time in seconds times 1000.0f): rounded down,
// at least `least`, at most what the clock holds. Lengths come from files, so NaN and infinities
// are held too (NaN gives `least`).
uint32_t WholeMs(float ms, uint32_t least = 0);

}  // namespace DskBattleTiming
