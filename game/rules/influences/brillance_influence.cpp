/*
 * Chooses monsters and then stuns or hits them, in two steps joined by selection_. SelectTargets
 * takes every living monster that cannot be stunned and adds a limited number of stunnable ones
 * that show an attack. Execute walks the stored ids and picks stun or hit for each monster, so the
 * selection has to be filled first.
 */
#include "game/rules/influences/brillance_influence.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/storage/random_engine.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/damage_monsters_on_turn_begin_influence.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/turn_begin_contraptions.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_hit_controller.h"

using namespace DskInfluenceSupport;
using namespace DskTurnBeginContraptionsShared;

namespace {
constexpr const char* kStunnedCount = "Stunned count";
}  // namespace

VYR_CLASS(DskBrillanceInfluence, DskModifyMonstersOnTurnBeginInfluence)

void DskBrillanceInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DskModifyMonstersOnTurnBeginInfluence::DeclareParams(influenceClass);
  DeclareParam(influenceClass, new ParamObjectInt(kDamage));
  DeclareParam(influenceClass, new ParamObjectInt(kStunnedCount));
}

void DskBrillanceInfluence::SelectTargets(DskDungeon* arena) {
  selection_.clear();
  std::vector<DskMonsterObj*> attackers, unstunnable;
  for (DskMonsterObj* monster : LivingMonsters(arena)) {
    if (!monster->CanBeStunned(arena))
      unstunnable.push_back(monster);
    else if (ShowsAttack(monster))
      attackers.push_back(monster);
  }
  const int32_t stunned = GetParamInt(kStunnedCount, 2);
  // Shuffling is needed only when there are more attackers than stuns: with 2 stuns, 2 attackers
  // are both taken and 3 are put in random order. The max keeps a negative count from becoming a
  // huge unsigned number.
  if (attackers.size() > static_cast<size_t>(std::max(stunned, 0)))
    Vyr::Shuffle(Vyr::SharedRandomEngine(), attackers.begin(), attackers.end());
  for (DskMonsterObj* monster : unstunnable) selection_.push_back(monster->id);
  AppendTargets(attackers, stunned);
}

void DskBrillanceInfluence::Execute(DskDungeon* arena) {
  NotifyUsed();
  TriggerOwnerEffects(arena);
  const int32_t damage = GetParamInt(kDamage, 10);
  for (uint32_t id : selection_) {
    // The selection holds ids, not pointers, so a monster that has gone since then is simply
    // skipped.
    DskMonsterObj* monster = FindMonster(arena, id);
    if (!monster) continue;
    TriggerOn(arena, monster);
    // The trigger above runs for every monster found, but the stun or hit is queued only where the
    // monster is authoritative.
    if (!monster->authoritative) continue;
    // Asked again here because the answer may have changed since the selection was made.
    if (monster->CanBeStunned(arena))
      QueueStun(monster);
    else
      QueueHit(monster, damage, DskMonsterHitController::kPiercing, DskDamageMonstersOnTurnBeginInfluence::kSwoosh);
  }
}
