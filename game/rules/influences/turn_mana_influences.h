#pragma once
// What several influences of the turn's mana and draw share (each has a header of its own in this
// folder): the parameter names they read alike, the rounding of mana factors and the arena's turn.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"

namespace DskTurnManaInfluencesShared {

constexpr const char* kMultiplier = "Multiplier";
constexpr const char* kManaBonus = "Mana bonus";
int32_t FloorTimes(int32_t value, float factor);
int32_t ArenaTurn(DskDungeon* arena);

}  // namespace DskTurnManaInfluencesShared
