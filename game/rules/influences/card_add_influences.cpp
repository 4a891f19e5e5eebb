/*
 * Supplies helpers for influences that hand out cards: filtering living heroes, drawing one at
 * random and unwrapping card references.
 */
#include "game/rules/influences/card_add_influences.h"

#include <vector>

#include "engine/storage/random_engine.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/presentation/common_effects_manager.h"

using namespace DskInfluenceSupport;

namespace DskCardAddInfluencesShared {

std::vector<DskCharacterObj*> LivingHeroes(DskDungeon* arena) {
  std::vector<DskCharacterObj*> living;
  if (!arena) return living;
  // The order of GetCharacters is kept, so an index into the result depends on it.
  for (DskCharacterObj* hero : arena->GetCharacters())
    if (IsLiving(hero)) living.push_back(hero);
  return living;
}

DskCharacterObj* PickOne(const std::vector<DskCharacterObj*>& heroes) {
  // The empty test also prevents a modulo by zero. With three heroes, a draw of 7 picks index 1.
  return heroes.empty() ? nullptr : heroes[Vyr::SharedRandomEngine().Next() % heroes.size()];
}

// Null references are skipped, and the result owns nothing: the caller must keep the source list
// alive.
std::vector<DskCardInstance*> Raw(const std::vector<Vyr::StrongRef<DskCardInstance>>& cards) {
  std::vector<DskCardInstance*> raw;
  raw.reserve(cards.size());
  for (const auto& card : cards)
    if (card) raw.push_back(card.Get());
  return raw;
}

}  // namespace DskCardAddInfluencesShared
