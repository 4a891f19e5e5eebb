#pragma once
// What a departing monster counts as for the board's kill counts.
#include <cstdint>

enum class DskMonsterRank : uint8_t {
  kOrdinary,
  // A boss class of any floor range but floor 12 alone.
  kMiniboss,
  // A boss class of floor 12 alone.
  kBoss,
};
