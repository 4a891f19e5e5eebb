/*
 * Fires one projectile at each receiver, with speed and bend drawn from a seeded engine. Prepare
 * chooses the seed under the block's id, and Execute takes it back, plays the source effects and
 * passes it to LaunchProjectiles. Each projectile carries a copy of the launch settings, the card
 * context and this block, whose child blocks are prepared here but left for the hit.
 */
#include "game/rules/blocks/projectile_card_block.h"

#include <utility>

#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/storage/random_engine.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/action_fx_spawn.h"
#include "game/rules/presentation/projectile_logic_obj.h"

using namespace DskBlockSupport;
using namespace DskVisualEffectBlocksShared;

VYR_CLASS(DskProjectileCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskProjectileCardBlock)

void DskProjectileCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskProjectileCardBlock;
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on Source", C::EFFECTS_ON_SOURCE, DskActionFXBase::StaticClass()));
  AddBlockGroup(cls, "Blocks on hit", C::BLOCKS_ON_HIT);
  Vyr::AddMemberField(cls, "Receivers", &C::receivers);
}

DskProjectileCardBlock::DskProjectileCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  effects_.flags = kOwnedAndSaved;
  blocks_.flags = kOwnedAndSaved;
  SetGroupCount(2);
  SetGroup(EFFECTS_ON_SOURCE, &effects_);
  SetGroup(BLOCKS_ON_HIT, &blocks_);
}

DskProjectileCardBlock::~DskProjectileCardBlock() { RemoveAllGroups(true); }

// The missile settings sit between the receivers and the bend and speed fields; moving any call
// changes the stream layout.
bool DskProjectileCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, receivers) &&
         SerializeMissile(s) && DskRecord::SerializeI32(s, bendSignMode) && DskRecord::SerializeFloat(s, speedMin) &&
         DskRecord::SerializeFloat(s, speedMax) && DskRecord::SerializeFloat(s, bendMin) &&
         DskRecord::SerializeFloat(s, bendMax);
}

bool DskProjectileCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  // Chosen before the child blocks are prepared, and under the same id that Execute uses to take
  // it.
  DskBlockSeed::Choose(context, GetId());
  return PrepareAll(blocks_, context, prepareFlags);
}

void DskProjectileCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  if (context.dungeon) DskActionFX::SpawnEffectList(MembersOf(effects_), context.dungeon, context.character);
  // The seed is taken even without a dungeon, as the argument is evaluated before
  // LaunchProjectiles can return.
  LaunchProjectiles(context, effectOrigin, DskBlockSeed::TakeForExecute(context, GetId()));
}

void DskProjectileCardBlock::LaunchProjectiles(const DskCardContext& context, const EffectOrigin& effectOrigin,
                                               int16_t seed) {
  DskDungeon* dungeon = context.dungeon;
  if (!dungeon) return;
  // One engine serves all receivers, so each result depends on the draws before it. Peers agree as
  // long as they see the same receivers in the same order.
  Vyr::RandomEngine engine = SeededEngine(seed);
  Vyr::Point2D<float> start{0.0f, 0.0f};
  // An explicit origin wins over the caster's position; with neither, the projectiles start at (0,
  // 0).
  if (effectOrigin)
    start = *effectOrigin;
  else if (context.character)
    start = context.character->GetPos();
  for (DskMultiplayerObj* receiver : GetReceivers(context, receivers)) {
    // A null entry takes no draws from the engine.
    if (!receiver) continue;
    DskProjectileParams params;
    FillMissile(params);
    // The draw is taken even if both limits are equal. With the default 500 and 500 the speed is
    // 500 for any draw, but the engine still advances, which keeps the later draws in place.
    params.speed = Unit(engine.Next()) * (speedMax - speedMin) + speedMin;
    float bend = Unit(engine.Next()) * (bendMax - bendMin) + bendMin;
    if (bendSignMode == BEND_NEGATIVE) bend = -bend;
    // This mode alone takes a third draw per receiver. An even number flips the bend, so 30
    // becomes -30; an odd one keeps it. BEND_AS_DRAWN passes both tests untouched.
    if (bendSignMode == BEND_RANDOM_SIGN) bend *= engine.Next() % 2 == 0 ? -1.0f : 1.0f;
    params.arc = bend;
    params.start = start;
    params.target = receiver;
    // The position at launch, passed along with the figure itself.
    params.targetPoint = receiver->GetPos();
    params.onHitBlocks = this;
    Vyr::StrongRef<DskProjectileLogicObj> projectile(new DskProjectileLogicObj());
    // The context is stored before Init and before the dungeon receives the projectile, so it is
    // in place for whatever runs from then on.
    projectile->contextCache.Assign(context);
    projectile->Init(dungeon, params);
    dungeon->AddLogicObject(projectile.Get(), false);
  }
}

void DskProjectileCardBlock::CollectResources(DskResourceList& list) {
  for (DskActionFXBase* effect : effects_.Members()) effect->CollectResources(list);
  CollectAll(blocks_, list);
}
