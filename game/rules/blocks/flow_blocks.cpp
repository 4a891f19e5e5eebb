/*
 * Implements control flow for card programs, where blocks form a tree and each pass walks down it.
 * A group passes Prepare and Execute on to its children, and a logic block passes them to one of
 * two groups picked by comparing channels. The parent block goes the other way: it calls an
 * ancestor again, so a branch around it decides whether the loop goes on. All parent blocks share
 * one nesting counter, which stops a loop that doesn't end by itself.
 */
#include "game/rules/blocks/flow_blocks.h"

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "game/rules/board/battle_figures.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/content_record.h"

using namespace DskBlockSupport;

void DskGroupCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  AddBlockGroup(cls, "Blocks", DskGroupCardBlock::BLOCKS);
}

void DskLogicCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using L = DskLogicCardBlock;
  AddBlockGroup(cls, "Blocks True", L::BLOCKS_TRUE);
  AddBlockGroup(cls, "Blocks False", L::BLOCKS_FALSE);
  Vyr::AddMemberField(cls, "Operand", &L::operand);
  Vyr::AddMemberField(cls, "Value1", &L::value1);
  Vyr::AddMemberField(cls, "Value1 multiplier", &L::value1Multiplier);
  Vyr::AddMemberField(cls, "Value2", &L::value2);
  Vyr::AddMemberField(cls, "Value2 multiplier", &L::value2Multiplier);
}

void DskExecuteParentCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using E = DskExecuteParentCardBlock;
  Vyr::AddMemberField(cls, "Parent level", &E::parentLevel);
  Vyr::AddMemberField(cls, "Execute can be played", &E::executeCanBePlayed);
}

namespace {

// Repeats in progress on this thread (card blocks run on the main thread only).
int gNesting = 0;

// Raises the counter for the length of one repeat and lowers it on leaving the scope, however that
// happens. Copies are barred because each would lower it once more.
class NestingScope {
 public:
  NestingScope() { ++gNesting; }
  ~NestingScope() { --gNesting; }
  NestingScope(const NestingScope&) = delete;
  NestingScope& operator=(const NestingScope&) = delete;
};

}  // namespace

VYR_CLASS(DskGroupCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskGroupCardBlock)
VYR_CLASS(DskLogicCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskLogicCardBlock)
VYR_CLASS(DskExecuteParentCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskExecuteParentCardBlock)

// ---- Group ----

DskGroupCardBlock::DskGroupCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  blocks_.flags = kOwnedAndSaved;
  // The group number must be within the count before SetGroup can use it.
  SetGroupCount(1);
  SetGroup(BLOCKS, &blocks_);
}

// The groups are members: they are emptied before they go.
DskGroupCardBlock::~DskGroupCardBlock() { RemoveAllGroups(true); }

bool DskGroupCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  // The block has no fields of its own, so just the version follows the base data.
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s);
}

bool DskGroupCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  return PrepareAll(blocks_, context, prepareFlags);
}

void DskGroupCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  ExecuteAll(blocks_, context, effectOrigin);
}

bool DskGroupCardBlock::Validate() {
  // The first child that fails ends the check; an empty group is valid.
  for (DskCardBlockBase* block : blocks_.Members())
    if (!block->Validate()) return false;
  return true;
}

void DskGroupCardBlock::CollectResources(DskResourceList& list) { CollectAll(blocks_, list); }

// ---- Logic ----

DskLogicCardBlock::DskLogicCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  SetGroupCount(2);
  // Each enumerator is both the group number and the index into blocks_, so the two must stay in
  // step.
  for (Vyr::VyrGroup group : {BLOCKS_TRUE, BLOCKS_FALSE}) {
    blocks_[group].flags = kOwnedAndSaved;
    SetGroup(group, &blocks_[group]);
  }
}

DskLogicCardBlock::~DskLogicCardBlock() { RemoveAllGroups(true); }

bool DskLogicCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  // The order of the fields is the stream format: changing it would misread saved cards.
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, operand) &&
         DskRecord::SerializeByte(s, value1) && DskRecord::SerializeFloat(s, value1Multiplier) &&
         DskRecord::SerializeByte(s, value2) && DskRecord::SerializeFloat(s, value2Multiplier);
}

Vyr::VyrGroup DskLogicCardBlock::SelectGroup(const DskCardContext& context) const {
  // Both sides are whole numbers once scaled, so the operands compare integers and equality is
  // exact. With scaled values 6 and 4, GREATER selects BLOCKS_TRUE and LESS selects BLOCKS_FALSE.
  const int32_t a = ScaledChannel(context.params, value1, value1Multiplier);
  const int32_t b = ScaledChannel(context.params, value2, value2Multiplier);
  bool verdict = false;
  switch (operand) {
    case LESS: verdict = a < b; break;
    case LESS_OR_EQUAL: verdict = a <= b; break;
    case EQUAL: verdict = a == b; break;
    case NOT_EQUAL: verdict = a != b; break;
    case GREATER_OR_EQUAL: verdict = a >= b; break;
    case GREATER: verdict = a > b; break;
    // The verdict stays false, so an operand above 5 from a stream leads to BLOCKS_FALSE.
    default: break;
  }
  return verdict ? BLOCKS_TRUE : BLOCKS_FALSE;
}

bool DskLogicCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  // Only the selected branch is prepared, so a failing child in the other one doesn't stop the
  // play.
  return PrepareAll(blocks_[SelectGroup(context)], context, prepareFlags);
}

void DskLogicCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  // Selected again rather than remembered from Prepare: blocks that ran earlier may have changed
  // the channels. This is what lets a loop end. A group may change a channel and then hold a
  // branch whose true side repeats the group with parent level 2; once the comparison turns false,
  // the repeat isn't reached.
  ExecuteAll(blocks_[SelectGroup(context)], context, effectOrigin);
}

void DskLogicCardBlock::CollectResources(DskResourceList& list) {
  // Which branch runs is known only during play, so the resources of both are collected.
  CollectAll(blocks_[BLOCKS_TRUE], list);
  CollectAll(blocks_[BLOCKS_FALSE], list);
}

// ---- ExecuteParent ----

DskExecuteParentCardBlock::DskExecuteParentCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {}

bool DskExecuteParentCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeU32(s, parentLevel) &&
         DskRecord::SerializeBool(s, executeCanBePlayed);
}

DskCardBlockBase* DskExecuteParentCardBlock::FindTarget() {
  // Zero steps would return this block, which would then call itself.
  if (parentLevel == 0) return nullptr;
  DskCardBlockBase* current = this;
  // Each step moves to the enclosing card block and stops early at null, so a level deeper than
  // the tree finds no target.
  for (uint32_t level = 0; level < parentLevel && current; ++level)
    current = Vyr::Cast<DskCardBlockBase>(current->FindParent(nullptr, DskCardBlockBase::StaticClass(), false));
  return current;
}

bool DskExecuteParentCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  // Success here means the repeat is left out of the check, not that the target was prepared.
  if (!executeCanBePlayed) return true;
  DskCardBlockBase* target = FindTarget();
  // A missing target makes the play fail in this pass, whereas Execute just does nothing.
  if (!target) return false;
  // The counter spans all parent blocks and both passes, so loops inside loops add up: 150 outer
  // repeats leave 50 for an inner one.
  if (gNesting >= kMaxNesting) {
    return Vyr::Fail("DskExecuteParentCardBlock::Prepare -> '%s' repeated %d times nested, loop stopped",
                     GetName().c_str(), kMaxNesting);
  }
  NestingScope scope;
  return target->Prepare(std::move(context), prepareFlags);
}

void DskExecuteParentCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  // When the repeat had no say in Prepare, it runs only where the acting character is
  // authoritative. When the flag is on, this test is passed on every copy.
  if (!executeCanBePlayed && !(context.character && context.character->authoritative)) return;
  DskCardBlockBase* target = FindTarget();
  if (!target) return;
  if (gNesting >= kMaxNesting) {
    return Vyr::Fail<void>("DskExecuteParentCardBlock::Execute -> '%s' repeated %d times nested, loop stopped",
                           GetName().c_str(), kMaxNesting);
  }
  NestingScope scope;
  // The context is handed over, as this block doesn't need it again; the target works on its own
  // copy of the context struct.
  target->Execute(std::move(context), effectOrigin);
}

bool DskExecuteParentCardBlock::Validate() {
  if (!DskValidateObjectName(*this)) return false;
  // Catches in the card data what FindTarget would otherwise turn into a missing target during
  // play.
  if (parentLevel == 0) {
    return Vyr::Fail("DskExecuteParentCardBlock::Validate -> '%s': parent level 0 would repeat the block itself",
                     GetName().c_str());
  }
  return true;
}
