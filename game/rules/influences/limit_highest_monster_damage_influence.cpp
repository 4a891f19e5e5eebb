/*
 * Keeps a list of the monsters predicted to deal the most damage and lowers their hits to a limit.
 * While refreshing_ is set, Tick rebuilds the list through RefreshCappedMonsters; BeginExecute
 * sets the flag at turn start and drops it at any other phase, which freezes the list.
 * ModifyMonsterDamage only looks the attacker up in that list.
 */
#include "game/rules/influences/limit_highest_monster_damage_influence.h"

#include <algorithm>
#include <utility>

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

namespace {
constexpr const char* kDamageLimit = "Damage limit";
constexpr const char* kOwnerOnly = "Owner only";
}  // namespace

VYR_CLASS(DskLimitHighestMonsterDamageInfluence, DskInfluenceInstanceBase, IMonsterDamageModifierInfluence)

void DskLimitHighestMonsterDamageInfluence::DeclareParams(DskInfluenceClass* influenceClass) {
  DeclareParam(influenceClass, new ParamObjectInt(kDamageLimit));
  DeclareParam(influenceClass, new ParamObjectBool(kOwnerOnly));
}

void DskLimitHighestMonsterDamageInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  refreshing_ = execution.phase == PHASE_TURN_START;
}

void DskLimitHighestMonsterDamageInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  if (refreshing_) RefreshCappedMonsters(ArenaOf(controller));
}

void DskLimitHighestMonsterDamageInfluence::RefreshCappedMonsters(DskDungeon* arena) {
  // Cleared first: the predictions below ask this influence too and must see no cap.
  capped_.clear();
  const bool ownerOnly = GetParamBool(kOwnerOnly, true);
  DskCharacterObj* owner = FindHero(arena, GetLinkedCharacterId());
  // Without its hero on the board nothing is capped until the next refresh finds it.
  if (!owner) return;
  const int32_t ownerSector = arena->GetSpace().GetSectorIndex(owner->x, owner->y);
  std::vector<std::pair<uint16_t, uint32_t>> ranked;
  for (DskMonsterObj* monster : LivingMonsters(arena)) {
    DskMonsterAttackAction* attack = DskMonsterAttackAction::FindAttack(monster->GetIntent());
    if (!attack) continue;
    // With "Owner only" a monster outside the owner's sector is not ranked, so it cannot take up
    // one of the capped places.
    if (ownerOnly && arena->GetSpace().GetSectorIndex(monster->x, monster->y) != ownerSector) continue;
    uint16_t predicted = 0;
    if (ownerOnly) {
      predicted = attack->GetOutputDamage(arena, monster, owner);
    } else {
      // The damage to all targets is summed, so an attack of 4 on three heroes counts as 12 and
      // ranks above a single hit of 10.
      for (DskCharacterObj* target : attack->GetTargets(arena, monster))
        predicted = HitAmount(int64_t(predicted) + attack->GetOutputDamage(arena, monster, target));
    }
    ranked.emplace_back(predicted, monster->id);
  }
  // Highest first, and stable, so equal predictions keep the order of LivingMonsters. Predictions
  // of 5, 9 and 9 with a counter of 1 cap the first 9.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // A negative counter has to become 0 before the cast, or it would turn into a huge size and cap
  // every ranked monster.
  const size_t kept = static_cast<size_t>(std::max(GetCounter(), 0));
  for (size_t i = 0; i < ranked.size() && i < kept; ++i) capped_.push_back(ranked[i].second);
}

int16_t DskLimitHighestMonsterDamageInfluence::ModifyMonsterDamage(DskMonsterObj* attacker, DskCharacterObj*,
                                                                   int16_t damage) {
  if (!attacker || std::find(capped_.begin(), capped_.end(), attacker->id) == capped_.end()) return damage;
  const int32_t limit = GetParamInt(kDamageLimit, 6);
  // With a limit of 6, a hit of 10 becomes 6 and a hit of 4 stays 4.
  return static_cast<int16_t>(std::min<int32_t>(damage, limit));
}
