/*
 * Repeats an enclosing card block by calling its Prepare or Execute again from inside it. Both
 * passes find the ancestor with FindTarget and hand their context on to it. As the ancestor
 * contains this block, the repeat can reach it again, which forms a loop by recursion. The loop
 * ends when a pass no longer reaches this block, or when the shared nesting counter hits its
 * limit.
 */
#include "game/rules/blocks/execute_parent_card_block.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/content/content_record.h"

using namespace DskBlockSupport;

namespace {
// Repeats in progress on this thread (card blocks run on the main thread only).
int gNesting = 0;

// Counts one repeat for as long as it lives, so each return path gives the level back. A copy
// would count down twice, hence no copying.
class NestingScope {
 public:
  NestingScope() { ++gNesting; }
  ~NestingScope() { --gNesting; }
  NestingScope(const NestingScope&) = delete;
  NestingScope& operator=(const NestingScope&) = delete;
};
}  // namespace

VYR_CLASS(DskExecuteParentCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskExecuteParentCardBlock)

void DskExecuteParentCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using E = DskExecuteParentCardBlock;
  Vyr::AddMemberField(cls, "Parent level", &E::parentLevel);
  Vyr::AddMemberField(cls, "Execute can be played", &E::executeCanBePlayed);
}

DskExecuteParentCardBlock::DskExecuteParentCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {}

bool DskExecuteParentCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeU32(s, parentLevel) &&
         DskRecord::SerializeBool(s, executeCanBePlayed);
}

DskCardBlockBase* DskExecuteParentCardBlock::FindTarget() {
  // Level 0 would leave the loop below unentered and return this block.
  if (parentLevel == 0) return nullptr;
  DskCardBlockBase* current = this;
  // Inside a branch that is inside a group, level 1 gives the branch and level 2 the group. With
  // too few ancestors the walk ends at null.
  for (uint32_t level = 0; level < parentLevel && current; ++level)
    current = Vyr::Cast<DskCardBlockBase>(current->FindParent(nullptr, DskCardBlockBase::StaticClass(), false));
  return current;
}

bool DskExecuteParentCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  // With the flag off, the repeat takes no part in the check and can't block the play.
  if (!executeCanBePlayed) return true;
  DskCardBlockBase* target = FindTarget();
  if (!target) return false;
  // The test comes before the count goes up, so 200 repeats may be in progress and the next one is
  // refused.
  if (gNesting >= kMaxNesting) {
    return Vyr::Fail("DskExecuteParentCardBlock::Prepare -> '%s' repeated %d times nested, loop stopped",
                     GetName().c_str(), kMaxNesting);
  }
  NestingScope scope;
  return target->Prepare(std::move(context), prepareFlags);
}

void DskExecuteParentCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  // With the flag off, only the acting character's authoritative copy repeats; without a character
  // nothing runs.
  if (!executeCanBePlayed && !(context.character && context.character->authoritative)) return;
  DskCardBlockBase* target = FindTarget();
  if (!target) return;
  if (gNesting >= kMaxNesting) {
    return Vyr::Fail<void>("DskExecuteParentCardBlock::Execute -> '%s' repeated %d times nested, loop stopped",
                           GetName().c_str(), kMaxNesting);
  }
  NestingScope scope;
  target->Execute(std::move(context), effectOrigin);
}

bool DskExecuteParentCardBlock::Validate() {
  if (!DskValidateObjectName(*this)) return false;
  // Refused here because FindTarget would find nothing and the block could not do its work.
  if (parentLevel == 0) {
    return Vyr::Fail("DskExecuteParentCardBlock::Validate -> '%s': parent level 0 would repeat the block itself",
                     GetName().c_str());
  }
  return true;
}
