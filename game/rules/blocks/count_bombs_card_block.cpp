/*
 * Counts the bombs in the context's dungeon when the card is prepared and writes the number to the
 * configured channel. Prepare also caches the count under the block's id, and Execute writes that
 * cached number again, so a play works with the count taken at preparation.
 */
#include "game/rules/blocks/count_bombs_card_block.h"

#include <optional>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/bomb_blocks.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/content_record.h"

using namespace DskBlockSupport;

VYR_CLASS(DskCountBombsCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskCountBombsCardBlock)

void DskCountBombsCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  Vyr::AddMemberField(cls, "Channel", &DskCountBombsCardBlock::channel);
}

bool DskCountBombsCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, channel);
}

bool DskCountBombsCardBlock::Prepare(DskCardContext context, uint32_t) {
  const int16_t n = DskSaturate<int16_t>(DskBombHelpers::CountBombs(context.dungeon));
  if (context.params) {
    context.params->SetCachedValue(GetId(), n);
    context.params->WriteChannel(channel, n);
  }
  return true;
}

void DskCountBombsCardBlock::Execute(DskCardContext context, EffectOrigin) {
  if (!context.params) return;
  // Bombs placed or removed since Prepare do not change the result while a cached value exists; a
  // fresh count is only the fallback.
  std::optional<int16_t> n = context.params->GetCachedValue(GetId());
  if (!n) {
    Vyr::Log(Vyr::LOG_WARNING, "DskCountBombsCardBlock::Execute: -> value not cached");
    n = DskSaturate<int16_t>(DskBombHelpers::CountBombs(context.dungeon));
  }
  context.params->WriteChannel(channel, *n);
}

bool DskCountBombsCardBlock::Validate() {
  if (channel != DskCardParams::kSelectOne) return true;
  return Vyr::Fail("DskCountBombsCardBlock::Validate -> Save channel cannot be constant 1");
}
