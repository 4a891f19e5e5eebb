/*
 * Moves one 16-bit number between a channel of the card's parameter block and the dungeon's table
 * of named values, with the direction byte choosing which way it goes. Prepare simply calls
 * Execute, so the transfer takes place in both passes, and a reader finds a value only if some
 * writer has set that name before it. Without a name or a dungeon nothing happens.
 */
#include "game/rules/blocks/global_param_card_block.h"

#include <optional>
#include <utility>

#include "engine/core/log_fail.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/content_record.h"

using namespace DskBlockSupport;

VYR_CLASS(DskGlobalParamCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskGlobalParamCardBlock)

void DskGlobalParamCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using G = DskGlobalParamCardBlock;
  Vyr::AddMemberField(cls, "Global param", &G::globalParam);
  Vyr::AddMemberField(cls, "Channel", &G::channel);
  Vyr::AddMemberField(cls, "Direction", &G::direction);
}

DskGlobalParamCardBlock::DskGlobalParamCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {}

bool DskGlobalParamCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && s->SerializeString(globalParam) &&
         DskRecord::SerializeByte(s, channel) && DskRecord::SerializeByte(s, direction);
}

bool DskGlobalParamCardBlock::Prepare(DskCardContext context, uint32_t) {
  // The origin is empty because Execute ignores it.
  Execute(std::move(context), std::nullopt);
  return true;
}

void DskGlobalParamCardBlock::Execute(DskCardContext context, EffectOrigin) {
  if (globalParam.empty() || !context.dungeon) return;
  // Every byte other than 0 writes, so a stored direction of 7 acts like 1.
  if (direction != READ) {
    const int16_t value =
        context.params ? context.params->ReadChannel(channel) : DskCardParams::ReadChannel({}, channel);
    // The cast keeps the bits: -1 is handed over as 65535, and the int16_t cast on the reading
    // side turns that back into -1.
    context.dungeon->SetGlobalParam(globalParam, static_cast<uint16_t>(value), true);
    return;
  }
  const auto& params = context.dungeon->GetGlobalParams();
  auto found = params.find(globalParam);
  // A missing name leaves the channel as it was, and Prepare still returns true, so the play goes
  // on.
  if (found == params.end()) {
    return Vyr::Fail<void>("DskGlobalParamCardBlock::Execute -> param '%s' is not set", globalParam.c_str());
  }
  if (context.params) context.params->WriteChannel(channel, static_cast<int16_t>(found->second));
}

bool DskGlobalParamCardBlock::Validate() {
  if (globalParam.empty()) {
    return Vyr::Fail("Object '%s': Name of the global param cannot be empty!", GetName().c_str());
  }
  return true;
}
