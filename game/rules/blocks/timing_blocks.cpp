/*
 * Each block's memo is a flat list in the card's parameter block, with keys and values
 * alternating. FindMemo reads what AppendMemo stored under the hash that MemoKey makes of the
 * context.
 */
#include "game/rules/blocks/timing_blocks.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "game/rules/blocks/block_support.h"
#include "game/rules/content/card_params.h"

using namespace DskBlockSupport;

namespace DskTimingBlocksShared {

int32_t MemoKey(const DskCardContext& context) {
  return static_cast<int32_t>(DskBlockSupport::ContextHash(context, 0));
}

std::optional<int32_t> FindMemo(DskCardParams* params, int32_t blockId, int32_t key) {
  if (!params) return std::nullopt;
  auto found = params->memo.find(blockId);
  if (found == params->memo.end()) return std::nullopt;
  const std::vector<int32_t>& pairs = found->second;
  // The bound skips a key without a value at the end. The first match wins.
  for (size_t i = 0; i + 1 < pairs.size(); i += 2)
    if (pairs[i] == key) return pairs[i + 1];
  return std::nullopt;
}

// A key already present is not replaced, so callers search with FindMemo first.
void AppendMemo(DskCardParams* params, int32_t blockId, int32_t key, int32_t value) {
  if (!params) return;
  std::vector<int32_t>& pairs = params->GetMemo(blockId);
  pairs.push_back(key);
  pairs.push_back(value);
}

}  // namespace DskTimingBlocksShared
