#pragma once
// What several influences with a rule of their own on card damage or on the block a card gives
// share (each has a header of its own in this folder): the block parameter kind and the checks of a
// card context's hero.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"

namespace DskDamageRuleInfluencesShared {

constexpr uint8_t kBlockValue = 0;
bool IsLinked(const DskCardContext& context, uint32_t linked);

// The block a hero's own card gives that hero.
bool IsOwnBlock(const DskCardContext& context, uint8_t kind, EmwDungObj* receiver, int32_t value, uint32_t linked);

}  // namespace DskDamageRuleInfluencesShared
