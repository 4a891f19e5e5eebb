/*
 * Wires one group of child blocks into registration, destruction and resource collection, and runs
 * the group's Prepare pass with the children's answers discarded.
 */
#include "game/rules/blocks/can_be_played_card_block.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "game/rules/blocks/block_support.h"

using namespace DskBlockSupport;

VYR_CLASS(DskCanBePlayedCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskCanBePlayedCardBlock)

void DskCanBePlayedCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  AddBlockGroup(cls, "Blocks", DskCanBePlayedCardBlock::BLOCKS);
}

DskCanBePlayedCardBlock::DskCanBePlayedCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskCanBePlayedCardBlock::~DskCanBePlayedCardBlock() { RemoveAllGroups(true); }

bool DskCanBePlayedCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s);
}

bool DskCanBePlayedCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  // Each child runs even after an earlier one has returned false, and no result is kept. A
  // DskCantPlayCardBlock in this group therefore leaves this block's answer at true.
  for (DskCardBlockBase* block : blocks_[BLOCKS].Members()) block->Prepare(context, prepareFlags);
  return true;
}

void DskCanBePlayedCardBlock::CollectResources(DskResourceList& list) { CollectAll(blocks_[BLOCKS], list); }
