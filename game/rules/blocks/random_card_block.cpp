/*
 * Draws a whole number between two scaled channels and writes it into a third. Prepare and Execute
 * share one path: the first call under a memo key draws and records the value, and later calls
 * with that key find it and write it again.
 */
#include "game/rules/blocks/random_card_block.h"

#include <optional>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/timing_blocks.h"
#include "game/rules/content/content_record.h"

using namespace DskBlockSupport;
using namespace DskTimingBlocksShared;

namespace {
// Keeps the low 16 bits and so wraps instead of saturating: 40000 becomes -25536.
int16_t Low16(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu)); }
}  // namespace

VYR_CLASS(DskRandomCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskRandomCardBlock)

void DskRandomCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using R = DskRandomCardBlock;
  Vyr::AddMemberField(cls, "Min Channel", &R::minChannel);
  Vyr::AddMemberField(cls, "Min multiplier", &R::minMultiplier);
  Vyr::AddMemberField(cls, "Max Channel", &R::maxChannel);
  Vyr::AddMemberField(cls, "Max multiplier", &R::maxMultiplier);
  Vyr::AddMemberField(cls, "Target Channel", &R::targetChannel);
}

DskRandomCardBlock::DskRandomCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {}

bool DskRandomCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, minChannel) &&
         DskRecord::SerializeFloat(s, minMultiplier) && DskRecord::SerializeByte(s, maxChannel) &&
         DskRecord::SerializeFloat(s, maxMultiplier) && DskRecord::SerializeByte(s, targetChannel);
}

bool DskRandomCardBlock::Prepare(DskCardContext context, uint32_t) {
  Execute(std::move(context), std::nullopt);
  return true;
}

void DskRandomCardBlock::Execute(DskCardContext context, EffectOrigin) {
  // The value is filed under the block's id and this key, so several random blocks on one card
  // keep separate results.
  const int32_t key = MemoKey(context);
  int16_t value = 0;
  if (std::optional<int32_t> stored = FindMemo(context.params, GetId(), key)) {
    value = Low16(*stored);
  } else {
    const int16_t lo = Low16(ScaledChannel(context.params, minChannel, minMultiplier));
    const int16_t hi = Low16(ScaledChannel(context.params, maxChannel, maxMultiplier));
    // An inverted range yields 0, which is recorded like a drawn value; repeats under the same key
    // find it and don't log again.
    if (hi < lo) {
      Vyr::Log(Vyr::LOG_ERROR, "DskRandomCardBlock::Execute -> invalid range [%d, %d]", static_cast<int>(lo),
               static_cast<int>(hi));
    } else {
      // Both ends are included: -2 to 3 gives a span of 6, remainders 0 to 5 and results -2 to 3.
      // The span runs from 1 to 65536, so the modulo never divides by 0.
      const uint32_t span = static_cast<uint32_t>(hi - lo + 1);
      // Takes from the shared engine, which a memo hit leaves untouched.
      value = static_cast<int16_t>(static_cast<int32_t>(Vyr::SharedRandomEngine().Next() % span) + lo);
    }
    AppendMemo(context.params, GetId(), key, value);
  }
  // Written on a memo hit too, so the channel holds the value again even if something changed it
  // in between.
  if (context.params) context.params->WriteChannel(targetChannel, value);
}
