/*
 * Kills monsters by queuing a hit too large to survive instead of changing their hit points
 * directly. In the preview, Prepare adds each living receiver's hit points to its incoming damage.
 * Execute plays the source effects once and passes each monster to KillMonster, which shows the
 * target effects and queues the hit where the monster is authoritative. Prepare and Execute both
 * choose their receivers through the same selector.
 */
#include "game/rules/blocks/kill_card_block.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/log_sink.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/monsters/monster_hit_controller.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskBlockSupport;

VYR_CLASS(DskKillCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskKillCardBlock)

void DskKillCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using K = DskKillCardBlock;
  AddEffectGroup(cls, "Effects on source", K::EFFECTS_ON_SOURCE);
  AddEffectGroup(cls, "Effects on target", K::EFFECTS_ON_TARGET);
  Vyr::AddMemberField(cls, "Receivers", &K::receivers);
  Vyr::AddMemberField(cls, "Default swist", &K::defaultSwoosh);
  Vyr::AddMemberField(cls, "Swist look", &K::swooshLook);
}

DskKillCardBlock::DskKillCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  SetGroupCount(2);
  InstallEffectGroup(*this, EFFECTS_ON_SOURCE, effects_[EFFECTS_ON_SOURCE]);
  InstallEffectGroup(*this, EFFECTS_ON_TARGET, effects_[EFFECTS_ON_TARGET]);
}

// Empties the groups while the effects_ members they refer to are still alive.
DskKillCardBlock::~DskKillCardBlock() { RemoveAllGroups(true); }

bool DskKillCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, receivers) &&
         DskRecord::SerializeBool(s, defaultSwoosh);
}

bool DskKillCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  // Outside the preview there is nothing to prepare, and the block still reports success.
  if (!(prepareFlags & kPreview)) return true;
  for (DskMultiplayerObj* receiver : GetReceivers(context, receivers)) {
    auto* monster = Vyr::Cast<DskMonsterObj>(receiver);
    if (!monster || monster->IsDead()) continue;
    // Adds to what earlier blocks have announced: 4 pending damage on a monster with 10 hit points
    // becomes 14. The last value is updated only by a positive sum, so a zero sum leaves the
    // earlier one in place.
    monster->incomingDamage += monster->hitPoints;
    if (monster->incomingDamage > 0) monster->lastIncomingDamage = monster->incomingDamage;
  }
  return true;
}

void DskKillCardBlock::Execute(DskCardContext context, EffectOrigin) {
  SpawnEffects(effects_[EFFECTS_ON_SOURCE], context.dungeon, context.character);
  for (DskMultiplayerObj* receiver : GetReceivers(context, receivers)) {
    if (!receiver) continue;
    auto* monster = Vyr::Cast<DskMonsterObj>(receiver);
    if (!monster) {
      Vyr::Log(Vyr::LOG_ERROR, "DskKillCardBlock::Execute -> target is not a monster");
      // One unsuitable receiver does not end the loop; the monsters after it are still killed.
      continue;
    }
    KillMonster(monster, context);
  }
}

void DskKillCardBlock::KillMonster(DskMonsterObj* monster, DskCardContext context) {
  // Stands before the authority check so that machines which do not queue the hit still show the
  // effects. A monster already dead shows none.
  if (!monster->IsDead()) SpawnEffects(effects_[EFFECTS_ON_TARGET], context.dungeon, monster);
  if (!monster->authoritative) return;
  // The context is this call's own copy, so the removal does not reach the caller's loop. With
  // targets A and B, the hit on A lists only B and the hit on B lists only A.
  context.targets.erase(std::remove(context.targets.begin(), context.targets.end(), monster), context.targets.end());
  const uint32_t sourceId = context.character ? context.character->id : 0;
  // -1 as the hit's 16-bit amount: more than any monster has.
  DskMonsterHitController* hit = DskBattleHits::Queue(
      monster, {.amount = 0xFFFF,
                .flags = DskMonsterHitController::kPiercing,
                .sourceId = sourceId,
                .swoosh = defaultSwoosh ? std::optional<uint32_t>(static_cast<uint32_t>(swooshLook)) : std::nullopt,
                .durationMs = DskBattleTiming::Scaled(kHitDuration),
                .context = &context,
                .observer = this});
  hit->sourceId = sourceId;
}

void DskKillCardBlock::CollectResources(DskResourceList& list) {
  for (auto& effects : effects_) CollectEffects(effects, list);
}
