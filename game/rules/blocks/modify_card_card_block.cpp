/*
 * Rewrites one channel of a card's parameters from its old value and a scaled second channel.
 * Prepare and Execute share Apply, which computes in 64 bits, clamps, stores 16 bits and, for
 * Execute, may add a logic object to the dungeon that holds what is needed for the undo. Each call
 * starts from the channel's value at that moment.
 */
#include "game/rules/blocks/modify_card_card_block.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log_sink.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/restore_card_param_logic_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/content_record.h"

using namespace DskBlockSupport;

VYR_CLASS(DskModifyCardCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskModifyCardCardBlock)

void DskModifyCardCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskModifyCardCardBlock;
  Vyr::AddMemberField(cls, "Channel", &M::channel);
  Vyr::AddMemberField(cls, "Operation", &M::operation);
  Vyr::AddMemberField(cls, "Value", &M::value);
  Vyr::AddMemberField(cls, "Value multiplier", &M::valueMultiplier);
  // Edits of the two limits go through setters that keep them in order; Serialize reads them
  // straight into the fields.
  Vyr::AddMemberField(cls, "Min value", &M::minValue, &M::SetMinValue);
  Vyr::AddMemberField(cls, "Max value", &M::maxValue, &M::SetMaxValue);
  Vyr::AddMemberField(cls, "Execute only", &M::executeOnly);
  Vyr::AddMemberField(cls, "Restore after play/turn", &M::restoreAfterPlay);
}

DskModifyCardCardBlock::DskModifyCardCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {}

bool DskModifyCardCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, channel) &&
         DskRecord::SerializeByte(s, operation) && DskRecord::SerializeByte(s, value) &&
         DskRecord::SerializeFloat(s, valueMultiplier) && DskRecord::SerializeI32(s, minValue) &&
         DskRecord::SerializeI32(s, maxValue) && DskRecord::SerializeBool(s, executeOnly) &&
         DskRecord::SerializeBool(s, restoreAfterPlay);
}

void DskModifyCardCardBlock::SetMinValue(int32_t v) {
  minValue = v;
  // With a maximum of 5, setting the minimum to 10 makes both 10.
  maxValue = std::max(maxValue, v);
}

void DskModifyCardCardBlock::SetMaxValue(int32_t v) {
  maxValue = v;
  minValue = std::min(minValue, v);
}

// A 16-bit channel combined with a 32-bit operand cannot overflow the 64-bit result, so clamping
// sees the true value.
int64_t DskModifyCardCardBlock::Compute(uint8_t operation, int64_t old, int32_t operand) {
  switch (operation) {
    case SET: return operand;
    case ADD: return old + operand;
    case SUBTRACT: return old - operand;
    case MULTIPLY: return old * operand;
    case DIVIDE:
      // Rounds down rather than towards zero: -7 divided by 2 gives -4, where integer division
      // would give -3.
      return operand == 0 ? old : static_cast<int64_t>(std::floor(static_cast<double>(old) / operand));
    default: return old;
  }
}

void DskModifyCardCardBlock::Apply(const DskCardContext& context, bool leaveUndo) {
  DskCardParams* params = context.params;
  // Only channels 0 to 7 are written: a selector beyond them changes nothing.
  if (!params || channel >= DskCardParams::kChannelCount) return;
  const int16_t old = params->values[channel];
  // Read before the write, so a block whose value and channel are the same works from the old
  // number: SET with a multiplier of 2 turns 3 into 6.
  const int32_t operand = ScaledChannel(params, value, valueMultiplier);
  // A record may hold a minimum above its maximum; the minimum wins, as the setters would have it.
  const int64_t clamped = std::max<int64_t>(std::min<int64_t>(Compute(operation, old, operand), maxValue), minValue);
  // Only the low 16 bits are kept. The default limits span the whole 32-bit range, so 70000 is
  // stored as 4464 unless a narrower maximum applies.
  params->WriteChannel(channel, static_cast<int16_t>(static_cast<uint16_t>(clamped & 0xFFFF)));
  // Read back so that the comparison and the undo use the value as stored, after clamping and the
  // cut to 16 bits.
  const int16_t written = params->values[channel];
  // A write that leaves the channel as it was, such as setting 5 over 5, needs no undo object.
  if (!leaveUndo || !restoreAfterPlay || written == old || !context.dungeon) return;
  Vyr::RefObj* owner = DskRestoreCardParamLogicObj::FindParamsOwner(context);
  // Without an owner only the undo is dropped; the new channel value stays.
  if (!owner) {
    Vyr::Log(Vyr::LOG_WARNING, "DskModifyCardCardBlock::Apply -> '%s': the changed card has no owner, no restore",
             GetName().c_str());
    return;
  }
  Vyr::StrongRef<DskRestoreCardParamLogicObj> restore(new DskRestoreCardParamLogicObj());
  restore->SetParams(params, owner);
  restore->channel = channel;
  restore->oldValue = old;
  restore->newValue = written;
  context.dungeon->AddLogicObject(restore.Get(), true);
}

bool DskModifyCardCardBlock::Prepare(DskCardContext context, uint32_t) {
  // With executeOnly set, blocks prepared later still see the old channel value.
  if (!executeOnly) Apply(context, false);
  return true;
}

void DskModifyCardCardBlock::Execute(DskCardContext context, EffectOrigin) { Apply(context, true); }
