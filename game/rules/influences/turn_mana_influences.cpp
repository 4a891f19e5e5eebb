/*
 * Small helpers for turn and mana arithmetic.
 */
#include "game/rules/influences/turn_mana_influences.h"

#include <cmath>
#include <cstdint>

#include "game/rules/board/dungeon.h"

namespace DskTurnManaInfluencesShared {

// Rounds down, not toward zero: 5 x 0.5 gives 2, -5 x 0.5 gives -3.
int32_t FloorTimes(int32_t value, float factor) {
  return static_cast<int32_t>(std::floor(static_cast<double>(value) * static_cast<double>(factor)));
}

int32_t ArenaTurn(DskDungeon* arena) { return arena ? arena->GetRound() : 0; }

}  // namespace DskTurnManaInfluencesShared
