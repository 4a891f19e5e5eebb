/*
 * Runs its child blocks on a copy of the context whose target list has been shortened. Prepare and
 * Execute both get that copy from RemoveTargets, so equal inputs give the children the same
 * targets in both passes. When no target is left, the children are skipped.
 */
#include "game/rules/blocks/remove_target_card_block.h"

#include <utility>
#include <vector>

#include "game/rules/blocks/block_support.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/content/content_record.h"

using namespace DskBlockSupport;

VYR_CLASS(DskRemoveTargetCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskRemoveTargetCardBlock)

void DskRemoveTargetCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskRemoveTargetCardBlock;
  AddBlockGroup(cls, "Blocks on changed context", C::BLOCKS);
  Vyr::AddMemberField(cls, "Remove from", &C::removeFrom);
  Vyr::AddMemberField(cls, "Count channel", &C::countChannel);
  Vyr::AddMemberField(cls, "Count multiplier", &C::countMultiplier);
}

DskRemoveTargetCardBlock::DskRemoveTargetCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

// The group array belongs to this class and is gone before the base destructor runs, so it is
// emptied here.
DskRemoveTargetCardBlock::~DskRemoveTargetCardBlock() { RemoveAllGroups(true); }

bool DskRemoveTargetCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  // The stream holds the channel before the side, the reverse of the registration order above.
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, countChannel) &&
         DskRecord::SerializeByte(s, removeFrom) && DskRecord::SerializeI32(s, countMultiplier);
}

DskCardContext DskRemoveTargetCardBlock::RemoveTargets(const DskCardContext& context) const {
  DskCardContext cut = context;
  const int16_t value =
      context.params ? context.params->ReadChannel(countChannel) : DskCardParams::ReadChannel({}, countChannel);
  // Widened first, because a 16-bit value times a 32-bit multiplier can overflow 32 bits.
  const int64_t n = int64_t(value) * int64_t(countMultiplier);
  std::vector<DskMultiplayerObj*>& targets = cut.targets;
  if (n <= 0) return cut;
  // Keeps the subtraction and the iterator step below inside the list.
  if (n >= int64_t(targets.size())) {
    targets.clear();
    return cut;
  }
  // With targets a, b, c and n = 2, FROM_BACK leaves a and the other branch leaves c.
  if (removeFrom == FROM_BACK)
    targets.resize(targets.size() - size_t(n));
  else
    targets.erase(targets.begin(), targets.begin() + n);
  return cut;
}

bool DskRemoveTargetCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  const DskCardContext cut = RemoveTargets(context);
  // An empty list counts as success, so this block doesn't refuse a play for lack of targets.
  return cut.targets.empty() || PrepareAll(blocks_[BLOCKS], cut, prepareFlags);
}

void DskRemoveTargetCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  const DskCardContext cut = RemoveTargets(context);
  if (!cut.targets.empty()) ExecuteAll(blocks_[BLOCKS], cut, effectOrigin);
}

void DskRemoveTargetCardBlock::CollectResources(DskResourceList& list) { CollectAll(blocks_[BLOCKS], list); }
