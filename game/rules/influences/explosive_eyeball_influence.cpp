/*
 * Answers the owner's death by queueing one delayed hit for each living monster this peer has
 * authority over. Damage depends on the monster's ring at the moment of death, while the hit times
 * are spread out from the battle clock.
 */
#include "game/rules/influences/explosive_eyeball_influence.h"

#include "engine/core/object.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/self_damage_influences.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;
using namespace DskSelfDamageInfluencesShared;

namespace {
constexpr const char* kDamageNear = "Damage near";
constexpr const char* kDamageFar = "Damage far";
constexpr uint8_t kPiercingFlag = 0x20;
}  // namespace

VYR_CLASS(DskExplosiveEyeballInfluence, DskInfluenceInstanceBase, IOnCharacterDeathInfluence)

void DskExplosiveEyeballInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamageNear));
  DeclareParam(influenceClass, new ParamObjectInt(kDamageFar));
  DeclareParam(influenceClass, new ParamObjectBool(kPiercing));
}

void DskExplosiveEyeballInfluence::OnCharacterDeath(DskDungeon* arena, DskCharacterObj* hero) {
  if (!arena) arena = DskDungeon::GetCurrentArena();
  TriggerOwnerEffects(arena);
  NotifyUsed();
  if (!arena || !hero || hero->id != GetLinkedCharacterId()) return;
  const uint8_t flags = GetParamBool(kPiercing, false) ? kPiercingFlag : 0;
  // Both damages fall back to 1 when the param is not set.
  const int64_t nearDamage = GetParamInt(kDamageNear, 1);
  const int64_t farDamage = GetParamInt(kDamageFar, 1);
  uint32_t time = arena->battleClock;
  for (const auto& [id, ref] : arena->MonsterMap()) {
    auto* monster = ref.GetAs<DskMonsterObj>();
    // Skipped monsters take no time slot, so the gaps between the queued hits stay even.
    if (!monster || !monster->authoritative || monster->IsDead()) continue;
    // The gap is added before the hit is queued: with the clock at 1000 the first hit falls at
    // 1250 and the second at 1500.
    time += kHitGapMs;
    // Ring 0 is the near ring; any other ring takes the far damage.
    const bool nearRing = arena->GetSpace().GetRangeRing(monster->x, monster->y) == 0;
    DskInfluenceSupport::QueueMonsterHit(monster, HitAmount(nearRing ? nearDamage : farDamage), flags, hero->id,
                                         kMonsterHitSwoosh, time);
  }
}
