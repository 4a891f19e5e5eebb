#pragma once
// What the timing card blocks share: the memo of a play's random values in the card's parameter
// block. Values are kept under the context's key, so a play's Execute reuses what its Prepare drew
// while the key is unchanged.
#include <cstdint>
#include <optional>

#include "game/rules/content/card_context.h"
#include "game/rules/content/card_params.h"

namespace DskTimingBlocksShared {

// The key of a play's random values: the targets and the channels other than the cost.
int32_t MemoKey(const DskCardContext& context);
// The value paired with the key in the block's memo, searched pair by pair in order.
std::optional<int32_t> FindMemo(DskCardParams* params, int32_t blockId, int32_t key);
void AppendMemo(DskCardParams* params, int32_t blockId, int32_t key, int32_t value);

}  // namespace DskTimingBlocksShared
