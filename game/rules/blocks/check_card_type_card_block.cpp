/*
 * Sends Prepare and Execute to one of two child lists by comparing the type of the context's card
 * class with cardType. The choice is made anew in each call and not cached, so both phases take
 * the same list only while the context's class and cardType stay the same.
 */
#include "game/rules/blocks/check_card_type_card_block.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/content_record.h"

using namespace DskBlockSupport;

VYR_CLASS(DskCheckCardTypeCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskCheckCardTypeCardBlock)

void DskCheckCardTypeCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskCheckCardTypeCardBlock;
  AddBlockGroup(cls, "Blocks True", C::BLOCKS_TRUE);
  AddBlockGroup(cls, "Blocks False", C::BLOCKS_FALSE);
  Vyr::AddMemberField(cls, "Card type", &C::cardType);
}

DskCheckCardTypeCardBlock::DskCheckCardTypeCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskCheckCardTypeCardBlock::~DskCheckCardTypeCardBlock() { RemoveAllGroups(true); }

bool DskCheckCardTypeCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, cardType);
}

Vyr::VyrGroup DskCheckCardTypeCardBlock::SelectBranch(const DskCardContext& context) const {
  // A context without a card class counts as a mismatch and takes the false list.
  return context.cardClass && context.cardClass->type == cardType ? BLOCKS_TRUE : BLOCKS_FALSE;
}

bool DskCheckCardTypeCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  // Only the chosen list has a say: a child in the other list cannot refuse the play.
  return PrepareAll(blocks_[SelectBranch(context)], context, prepareFlags);
}

void DskCheckCardTypeCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  ExecuteAll(blocks_[SelectBranch(context)], context, effectOrigin);
}

void DskCheckCardTypeCardBlock::CollectResources(DskResourceList& list) {
  // Covers both lists, as the branch depends on a context that is not available here.
  for (auto& group : blocks_) CollectAll(group, list);
}
