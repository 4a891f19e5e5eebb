/*
 * Holds a block and a cached context until a round change event arrives, then executes the block's
 * first child group and reports itself finished.
 */
#include "game/rules/blocks/turn_end_card_logic_obj.h"

#include "game/rules/board/dungeon.h"
#include "game/rules/blocks/block_support.h"

namespace {
// Logic objects are made unnamed.
Vyr::RefObj* MakeTurnEndCardLogicObj() { return new DskTurnEndCardLogicObj(); }
}  // namespace

VYR_IMPLEMENT_CLASS(DskTurnEndCardLogicObj, "DskTurnEndCardLogicObj", nullptr,
                    &MakeTurnEndCardLogicObj, nullptr, nullptr,
                    VYR_BASE(DskTurnEndCardLogicObj, DskDungeonLogicObj))

DskTurnEndCardLogicObj::DskTurnEndCardLogicObj(DskCardBlockBase* block_, const DskCardContext& context,
                                               DskCardBlockBase::EffectOrigin effectOrigin_)
    : block(block_), effectOrigin(effectOrigin_) {
  // The context is kept in the cache and made again from it when the event arrives.
  cache.Assign(context);
}

int DskTurnEndCardLogicObj::ProcessEvent(Vyr::VyrEvent* event) {
  if (finished || !event || event->kind != &DskDungeon::EventRoundChanged::kKind) return 1;
  // Finished first: a child that changes the round again must not run the children twice.
  finished = true;
  // Children may lead to this object or its block being released, so both are held by strong
  // references while they run.
  Vyr::StrongRef<DskTurnEndCardLogicObj> self(this);
  // The block is only weakly referenced. If it is gone, or no context can be made, nothing runs
  // and the object still finishes.
  if (auto* owner = block.GetAs<DskCardBlockBase>()) {
    Vyr::StrongRef<DskCardBlockBase> held(owner);
    if (std::optional<DskCardContext> context = cache.CreateContext(false))
      for (DskCardBlockBase* child : DskBlockSupport::CardBlocksOf(owner, 0)) child->Execute(*context, effectOrigin);
  }
  block.Reset();
  return 1;
}
