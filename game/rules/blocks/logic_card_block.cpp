/*
 * Branches a card between two lists of nested blocks. SelectGroup reads two channels from the
 * context, scales them and compares them, and Prepare and Execute each run only the list it
 * returns. No choice is stored between the two calls.
 */
#include "game/rules/blocks/logic_card_block.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/content/content_record.h"

using namespace DskBlockSupport;

VYR_CLASS(DskLogicCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskLogicCardBlock)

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

DskLogicCardBlock::DskLogicCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  SetGroupCount(2);
  // The enum values serve both as group numbers and as indices into blocks_, so they must stay 0
  // and 1.
  for (Vyr::VyrGroup group : {BLOCKS_TRUE, BLOCKS_FALSE}) {
    blocks_[group].flags = kOwnedAndSaved;
    SetGroup(group, &blocks_[group]);
  }
}

// Clears the groups before the blocks_ members behind them are destroyed.
DskLogicCardBlock::~DskLogicCardBlock() { RemoveAllGroups(true); }

bool DskLogicCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, operand) &&
         DskRecord::SerializeByte(s, value1) && DskRecord::SerializeFloat(s, value1Multiplier) &&
         DskRecord::SerializeByte(s, value2) && DskRecord::SerializeFloat(s, value2Multiplier);
}

Vyr::VyrGroup DskLogicCardBlock::SelectGroup(const DskCardContext& context) const {
  // value1 and value2 are channel selectors, not the numbers compared. A channel holding 6 with a
  // multiplier of 0.5 equals one holding 3 with a multiplier of 1.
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
    default: break;
  }
  return verdict ? BLOCKS_TRUE : BLOCKS_FALSE;
}

bool DskLogicCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  return PrepareAll(blocks_[SelectGroup(context)], context, prepareFlags);
}

void DskLogicCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  // If a channel changed after Prepare, this can run the list that was not prepared: 2 < 3 picks
  // the true list, but once the first channel has become 4 the false list runs.
  ExecuteAll(blocks_[SelectGroup(context)], context, effectOrigin);
}

// The comparison depends on channels known only during play, so the resources of both lists are
// gathered.
void DskLogicCardBlock::CollectResources(DskResourceList& list) {
  CollectAll(blocks_[BLOCKS_TRUE], list);
  CollectAll(blocks_[BLOCKS_FALSE], list);
}
