/*
 * Forwards each pass of a card block to the children in one owned group, so that a list of blocks
 * can stand where a single block is expected. The constructor registers the group with the base
 * class, and the calls below then work on that same list.
 */
#include "game/rules/blocks/group_card_block.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/blocks/block_support.h"

using namespace DskBlockSupport;

VYR_CLASS(DskGroupCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskGroupCardBlock)

void DskGroupCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  AddBlockGroup(cls, "Blocks", DskGroupCardBlock::BLOCKS);
}

DskGroupCardBlock::DskGroupCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  blocks_.flags = kOwnedAndSaved;
  SetGroupCount(1);
  SetGroup(BLOCKS, &blocks_);
}

// The groups are members: they are emptied before they go.
DskGroupCardBlock::~DskGroupCardBlock() { RemoveAllGroups(true); }

bool DskGroupCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  // Only the version is handled here; the children are marked as saved by the group's
  // kOwnedAndSaved flag.
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s);
}

bool DskGroupCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  // The helper's verdict is returned as it is, so a refusal it reports becomes this block's
  // refusal.
  return PrepareAll(blocks_, context, prepareFlags);
}

void DskGroupCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  ExecuteAll(blocks_, context, effectOrigin);
}

bool DskGroupCardBlock::Validate() {
  // Stops at the first child that fails, leaving later ones unchecked; an empty group is valid.
  for (DskCardBlockBase* block : blocks_.Members())
    if (!block->Validate()) return false;
  return true;
}

void DskGroupCardBlock::CollectResources(DskResourceList& list) { CollectAll(blocks_, list); }
