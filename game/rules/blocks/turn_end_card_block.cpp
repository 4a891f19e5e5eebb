/*
 * Postpones the child blocks to the next round change. Execute runs none of them itself: it wraps
 * this block, the context and the effect origin in a logic object and adds that to the dungeon,
 * where the object waits for the event.
 */
#include "game/rules/blocks/turn_end_card_block.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/turn_end_card_logic_obj.h"
#include "game/rules/board/dungeon.h"

using namespace DskBlockSupport;

VYR_CLASS(DskTurnEndCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskTurnEndCardBlock)

void DskTurnEndCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  AddBlockGroup(cls, "Blocks", DskTurnEndCardBlock::BLOCKS);
}

DskTurnEndCardBlock::DskTurnEndCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

DskTurnEndCardBlock::~DskTurnEndCardBlock() { RemoveAllGroups(true); }

bool DskTurnEndCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s);
}

void DskTurnEndCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  if (!context.dungeon) return;
  // The local reference owns the new object until the function returns. Each Execute adds its own
  // object, so two plays before the round change run the children twice.
  Vyr::StrongRef<DskTurnEndCardLogicObj> waiting(new DskTurnEndCardLogicObj(this, context, effectOrigin));
  context.dungeon->AddLogicObject(waiting.Get(), true);
}

bool DskTurnEndCardBlock::Validate() {
  if (blocks_[BLOCKS].Size() == 0) return Vyr::Fail("Card block %s (TurnEnd): no blocks to execute", GetName().c_str());
  return true;
}

void DskTurnEndCardBlock::CollectResources(DskResourceList& list) { CollectAll(blocks_[BLOCKS], list); }
