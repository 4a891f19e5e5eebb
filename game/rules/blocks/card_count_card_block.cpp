/*
 * Prepare counts the matching cards and caches the number in the context's params under this
 * block's id. Both Prepare and Execute then work from that cached number: they copy it to the
 * output channel, choose a branch by comparing it with two scaled channels, and pass control to
 * that branch's blocks. Prepare must therefore come before Execute on the same params, or the
 * count reads as 0.
 */
#include "game/rules/blocks/card_count_card_block.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/content/content_record.h"

using namespace DskBlockSupport;

VYR_CLASS(DskCardCountCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskCardCountCardBlock)

void DskCardCountCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskCardCountCardBlock;
  AddBlockGroup(cls, "Blocks True", C::BLOCKS_TRUE);
  AddBlockGroup(cls, "Blocks False", C::BLOCKS_FALSE);
  Vyr::AddMemberField(cls, "Source pile", &C::sourcePile);
  Vyr::AddMemberField(cls, "Min value", &C::minValue);
  Vyr::AddMemberField(cls, "Min value multiplier", &C::minMultiplier);
  Vyr::AddMemberField(cls, "Max value", &C::maxValue);
  Vyr::AddMemberField(cls, "Max value multiplier", &C::maxMultiplier);
}

DskCardCountCardBlock::DskCardCountCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskCardCountCardBlock::~DskCardCountCardBlock() { RemoveAllGroups(true); }

bool DskCardCountCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // The optional channel is stored as a flag, followed by a byte only when the flag is set, so a
  // reader must consume the flag first.
  bool hasOutput = outputChannel.has_value();
  uint8_t output = outputChannel.value_or(0);
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionUpTo(s, kVersion, kVersion, version) ||
      !DskRecord::SerializeByte(s, sourcePile) || !DskRecord::SerializeByte(s, minValue) ||
      !DskRecord::SerializeFloat(s, minMultiplier) || !DskRecord::SerializeByte(s, maxValue) ||
      !DskRecord::SerializeFloat(s, maxMultiplier) || !DskRecord::SerializeBool(s, hasOutput))
    return false;
  if (hasOutput && !DskRecord::SerializeByte(s, output)) return false;
  // Assigned only on loading, so saving leaves the member untouched.
  if (s->IsLoading()) outputChannel = hasOutput ? std::optional<uint8_t>(output) : std::nullopt;
  return SerializeFilter(s);
}

uint32_t DskCardCountCardBlock::AdjustPropertyFlags(uint32_t flags, Vyr::Property* property) {
  if (property && property->GetName() == kFixedCostProperty && costMode != COST_FIXED &&
      costMode != COST_ABOVE_FIXED && costMode != COST_BELOW_FIXED)
    flags |= 1u;
  return flags;
}

int16_t DskCardCountCardBlock::CachedCount(const DskCardContext& context) const {
  // Having no params and having no cached value both read as a count of 0, which can still satisfy
  // a range that includes 0.
  return context.params ? context.params->GetCachedValue(GetId()).value_or(0) : 0;
}

void DskCardCountCardBlock::StoreOutput(const DskCardContext& context) const {
  // WriteChannel ignores channels beyond 7.
  if (outputChannel && context.params) context.params->WriteChannel(*outputChannel, CachedCount(context));
}

Vyr::VyrGroup DskCardCountCardBlock::SelectBranch(const DskCardContext& context) const {
  const int32_t low = ScaledChannel(context.params, minValue, minMultiplier);
  const int32_t high = ScaledChannel(context.params, maxValue, maxMultiplier);
  const int32_t counted = CachedCount(context);
  // Both bounds are inclusive: with bounds of 2 and 4, a count of 4 takes BLOCKS_TRUE and 5 takes
  // BLOCKS_FALSE. A range whose high end is below its low end always gives BLOCKS_FALSE.
  return high >= low && low <= counted && counted <= high ? BLOCKS_TRUE : BLOCKS_FALSE;
}

bool DskCardCountCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  DskCharacterObj* figure = context.character;
  if (figure && figure->authoritative && context.params) {
    const size_t counted = CollectFromPiles(figure->GetBattleComponent(), sourcePile, context).size();
    // The cache holds 16-bit values, so an oversized count saturates instead of wrapping to a
    // negative number.
    context.params->SetCachedValue(GetId(), DskSaturate<int16_t>(static_cast<double>(counted)));
  }
  // Written before the branch is chosen, so a bound that reads the output channel sees the new
  // count, and so do the children while they prepare.
  StoreOutput(context);
  // Only the chosen branch is prepared, and its answer becomes this block's answer.
  return PrepareAll(blocks_[SelectBranch(context)], context, prepareFlags);
}

void DskCardCountCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  // Written again so that the children find the count in the channel even if something else has
  // written there since Prepare.
  StoreOutput(context);
  ExecuteAll(blocks_[SelectBranch(context)], context, effectOrigin);
}

bool DskCardCountCardBlock::Validate() {
  if (!allowType0 && !allowType1 && !allowType2 && !allowType3) {
    return Vyr::Fail("Card block %s (card count): all types of cards are filtered out", GetName().c_str());
  }
  return true;
}

void DskCardCountCardBlock::CollectResources(DskResourceList& list) {
  for (auto& group : blocks_) CollectAll(group, list);
}
