/*
 * Picks one of two child groups by asking BombAt about the context during Prepare and stores the
 * choice in the card's parameter block under this block's id. Execute reads the stored choice
 * back, so a bomb that appears or vanishes between the passes does not switch to a branch that was
 * never prepared. Prepare therefore has to run first with the same parameter block.
 */
#include "game/rules/blocks/has_bomb_card_block.h"

#include <optional>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/bomb_blocks.h"

using namespace DskBlockSupport;
using namespace DskBombBlocksShared;

VYR_CLASS(DskHasBombCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskHasBombCardBlock)

void DskHasBombCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  AddBlockGroup(cls, "Blocks on true", DskHasBombCardBlock::ON_TRUE);
  AddBlockGroup(cls, "Blocks on false", DskHasBombCardBlock::ON_FALSE);
}

DskHasBombCardBlock::DskHasBombCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskHasBombCardBlock::~DskHasBombCardBlock() { RemoveAllGroups(true); }

Vyr::VyrGroup DskHasBombCardBlock::Branch(const DskCardContext& context) const {
  return BombAt(context) ? ON_TRUE : ON_FALSE;
}

bool DskHasBombCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  const Vyr::VyrGroup branch = Branch(context);
  // Without a parameter block nothing is remembered, and Execute falls back to a new test.
  if (context.params) context.params->SetCachedValue(GetId(), static_cast<int16_t>(branch));
  PrepareAll(blocks_[branch], context, prepareFlags);
  return true;
}

void DskHasBombCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  std::optional<int16_t> branch = context.params ? context.params->GetCachedValue(GetId()) : std::nullopt;
  // The fallback logs an error and still runs a branch, chosen from the board as it is now.
  if (!branch) {
    Vyr::Log(Vyr::LOG_ERROR, "DskHasBombCardBlock::Execute -> active group not cached");
    branch = static_cast<int16_t>(Branch(context));
  }
  // Maps the cached number to a valid index: 1 selects the false group and every other value, such
  // as 5, the true group.
  ExecuteAll(blocks_[*branch == ON_FALSE ? ON_FALSE : ON_TRUE], context, effectOrigin);
}

void DskHasBombCardBlock::CollectResources(DskResourceList& list) {
  // Both groups are collected, since the branch is known only when the card is played.
  for (auto& group : blocks_) CollectAll(group, list);
}
