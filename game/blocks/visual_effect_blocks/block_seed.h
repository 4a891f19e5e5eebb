#pragma once
#include <cstdint>

#include "game/content/card_block_base.h"

// The seed kept for a block in the card's value cache: Prepare chooses one from the shared
// generator when there is none; Execute uses it and stores the next one.
namespace DskBlockSeed {
void Choose(const DskCardContext& context, int32_t blockId);
int16_t TakeForExecute(const DskCardContext& context, int32_t blockId);
}  // namespace DskBlockSeed
