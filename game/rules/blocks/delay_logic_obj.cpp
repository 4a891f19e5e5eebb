/*
 * Waits until its delay has run out, then executes the children of the block it was given, once.
 * Update counts the time down and calls RunBlocks, which rebuilds two card contexts from
 * contextCache, one for each child group.
 */
#include "game/rules/blocks/delay_logic_obj.h"

#include "game/rules/blocks/block_support.h"
#include "game/rules/content/card_params.h"

namespace {
// Logic objects are made unnamed.
Vyr::RefObj* MakeDelayLogicObj() { return new DskDelayLogicObj(); }
}  // namespace

VYR_IMPLEMENT_CLASS(DskDelayLogicObj, "DskDelayLogicObj", nullptr, &MakeDelayLogicObj, nullptr,
                    nullptr, VYR_BASE(DskDelayLogicObj, DskDungeonLogicObj))

DskDelayLogicObj::DskDelayLogicObj(DskCardBlockBase* block_, const DskCardContext& context,
                                   DskCardBlockBase::EffectOrigin effectOrigin_, float delay)
    : block(block_), effectOrigin(effectOrigin_), remaining(delay) {
  contextCache.Assign(context);
}

void DskDelayLogicObj::Update(float dt, DskDungeon*) {
  if (done) return;
  remaining -= dt;
  // A delay of 0 fires on the first update with a step of 0 or more; 0.05 with steps of 0.02 fires
  // on the third.
  if (remaining > 0.0f) return;
  // Done first: the children may update the arena, which must not run them again.
  done = true;
  // Keeps this object alive until RunBlocks returns, even if a child drops the last other
  // reference.
  Vyr::StrongRef<DskDelayLogicObj> self(this);
  RunBlocks();
}

void DskDelayLogicObj::RunBlocks() {
  // CreateContext logs why a context cannot be rebuilt.
  std::optional<DskCardContext> copied = contextCache.CreateContext(true);
  if (!copied) return;
  // Both contexts are built before a child runs, so a failure in either runs none; Update has
  // already set done, so there is no second try.
  std::optional<DskCardContext> live = contextCache.CreateContext(false);
  if (!live) return;
  auto* owner = block.GetAs<DskCardBlockBase>();
  if (!owner) return;
  Vyr::StrongRef<DskCardBlockBase> held(owner);
  for (DskCardBlockBase* child : DskBlockSupport::CardBlocksOf(owner, 0)) child->Execute(*copied, effectOrigin);
  for (DskCardBlockBase* child : DskBlockSupport::CardBlocksOf(owner, 1)) child->Execute(*live, effectOrigin);
}

bool DskDelayLogicObj::UsesCardContext(const DskCardContext& context) {
  return contextCache.Matches(context);
}
