/*
 * Adds up what the monsters' next actions would do to one hero, in two passes over a table that
 * holds one row of numbers per monster. The first pass lets each action chain change the rows, so
 * a buff given by one monster can raise another's hit. The second pass reads the finished rows,
 * asks each attack for its damage and sorts it into a normal and a piercing sum. The influences
 * get the result last, after the sums are complete.
 */
#include "game/rules/influences/monster_damage_prediction.h"

#include <algorithm>
#include <vector>

#include "game/rules/board/dungeon.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/content/monster_block_base.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_obj.h"

namespace {

// The action a monster will perform first in the monster turn: its intent, else its next pending
// action.
DskMonsterActionBase* LeadingAction(DskMonsterObj* monster) {
  if (DskMonsterActionBase* intent = monster->GetIntent()) return intent;
  const auto& pending = monster->GetPendingActions();
  return pending.empty() ? nullptr : pending.front().Get();
}

// A hit that influences pushed below zero deals nothing; it must not be read as 16-bit unsigned.
int64_t PredictedHit(uint16_t output) { return std::max<int64_t>(static_cast<int16_t>(output), 0); }

// Clamps instead of casting, because the 64-bit sums can exceed the int32_t amounts of the result.
int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

DskPredictedDamage DskBattleHelpers::PredictMonsterDamage(DskDungeon* arena, DskCharacterObj* hero) {
  DskPredictedDamage result;
  if (!arena) return result;
  std::vector<DskMonsterObj*> monsters;
  DskMonsterObj::CollectOn(*arena, monsters);
  DskMonsterObj::SortByPosition(monsters);

  // Rows are copies of the live numbers, in the same sorted order in which the chains are
  // simulated. The simulation is handed this table to work on.
  std::vector<DskMonsterPrediction> table;
  table.reserve(monsters.size());
  for (DskMonsterObj* monster : monsters) {
    DskMonsterPrediction entry;
    entry.monster = monster;
    entry.strength = monster->strength;
    entry.hitPoints = monster->hitPoints;
    entry.maxHitPoints = monster->maxHitPoints;
    table.push_back(entry);
  }

  // What each chain does to the monsters' numbers, in board order.
  for (DskMonsterObj* monster : monsters)
    for (DskMonsterActionBase* action = LeadingAction(monster); action; action = action->GetChainedAction())
      action->PredictOutcome(arena, monster, table);

  int64_t normal = 0, piercing = 0;
  for (const DskMonsterPrediction& entry : table) {
    DskMonsterObj* monster = entry.monster;
    for (DskMonsterActionBase* action = LeadingAction(monster); action; action = action->GetChainedAction()) {
      auto* attack = Vyr::Cast<DskMonsterAttackAction>(action);
      // Life is checked twice: on the monster as it stands now, and on the row, which a simulated
      // action may have brought to zero. The skip moves on to the next action in the chain, not to
      // the next monster.
      if (!attack || monster->IsDead() || monster->IsDying() || entry.hitPoints <= 0 || monster->IsFrozen()) continue;
      const std::vector<DskCharacterObj*> targets = attack->GetTargets(arena, monster);
      if (std::find(targets.begin(), targets.end(), hero) == targets.end()) continue;
      // The simulated strength is passed by pointer, so the attack is computed with the row's
      // value and not with the monster's current one.
      const int32_t strength = entry.strength;
      // The hit is floored at zero before it is multiplied: an output of 65533 reads as -3 and
      // adds 0, while an output of 6 with 3 attacks adds 18.
      const int64_t amount = PredictedHit(attack->GetOutputDamage(arena, monster, hero, &strength)) *
                             std::max<int64_t>(attack->attacks, 0);
      (attack->piercing ? piercing : normal) += amount;
    }
  }
  result.amounts[0] = Saturate(normal);
  result.amounts[1] = Saturate(piercing);
  return DskInfluenceHooks::ModifyIncomingDamage(arena->GetInfluenceController(), arena, hero, result);
}
