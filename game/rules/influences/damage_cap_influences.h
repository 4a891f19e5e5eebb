#pragma once
// What several influences that change damage as it is computed or reward the damage and kills of
// their hero share (each has a header of its own in this folder): a clamp to 32 bits and the hero a
// board object stands for.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"

namespace DskDamageCapInfluencesShared {

int32_t ClampI32(int64_t value);

// The hero figure of that object when its id is `id`.
DskCharacterObj* LinkedHero(EmwDungObj* object, uint32_t id);

}  // namespace DskDamageCapInfluencesShared
