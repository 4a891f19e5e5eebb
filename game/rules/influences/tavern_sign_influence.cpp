/*
 * Multiplies the base's block amount by the number of living monsters in the hero's sector whose
 * intent is an attack. The same pass that counts the attackers also collects them for the target
 * effects.
 */
#include "game/rules/influences/tavern_sign_influence.h"

#include <vector>

#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

VYR_CLASS(DskTavernSignInfluence, DskModifyBlockInfluence)

std::optional<int32_t> DskTavernSignInfluence::GetBlockChange(const DskInfluenceExecution& execution) {
  const std::optional<int32_t> amount = DskModifyBlockInfluence::GetBlockChange(execution);
  // No value from the base means no block change at all, so monsters are not counted and no
  // effects play.
  if (!amount) return std::nullopt;
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* owner = FindHero(arena, execution.linkedCharacterId);
  const int32_t sector = arena->GetSpace().GetSectorIndex(owner->x, owner->y);
  std::vector<EmwDungObj*> attackers;
  for (DskMonsterObj* monster : LivingMonsters(arena))
    if (arena->GetSpace().GetSectorIndex(monster->x, monster->y) == sector &&
        DskMonsterAttackAction::FindAttackKind(monster->GetIntent()) != 0)
      attackers.push_back(monster);
  if (!attackers.empty()) TriggerTargetEffects(arena, attackers);
  // A base amount of 4 with three attackers gives 12. With no attackers the result is a change of
  // 0, not an empty value.
  return static_cast<int32_t>(attackers.size()) * *amount;
}
