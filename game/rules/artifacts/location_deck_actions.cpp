/*
 * Reads the hero's deck for the location actions, tests whether a card is still in it and builds
 * floor weights with the low rarities zeroed. A null hero counts as an empty deck on floor 1.
 */
#include "game/rules/artifacts/location_deck_actions.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/log_fail.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/run/card_pool.h"
#include "game/rules/run/character_instance_base.h"

namespace DskLocationActions {

namespace LocationDeckActionsShared {

DskLocationOptionObject Shown(Vyr::Object* object) {
  DskLocationOptionObject entry;
  entry.object = object;
  entry.firstFlag = true;
  entry.secondFlag = true;
  return entry;
}

size_t LeadingUpTo(const std::vector<DskCardInstance*>& cards, int32_t rank, int32_t (*rankOf)(const DskCardInstance*)) {
  size_t k = 0;
  while (k < cards.size() && rankOf(cards[k]) <= rank) ++k;
  // Counting stops at the first card above the rank, so later cards are not seen: ranks 1, 1, 3, 2
  // with a limit of 2 give 2.
  return k;
}

}  // namespace LocationDeckActionsShared

std::vector<DskCardInstance*> GetDeckCards(DskCharacterInstanceBase* hero) {
  return hero ? hero->GetDeckCards() : std::vector<DskCardInstance*>();
}

DskRarityWeights FloorWeights(DskCharacterInstanceBase* hero, int32_t minRank) {
  DskRarityWeights weights = DskCardPool::GetRarityWeightsForFloor(hero ? hero->GetCharParam(CP_FLOOR) : 1);
  // Excluded rarities stay in the table with weight 0, so all weights can be 0 when `minRank` is
  // high.
  for (auto& [rarity, weight] : weights)
    if (RarityRank(rarity) < minRank) weight = 0.0f;
  return weights;
}

bool HasCard(DskCharacterInstanceBase* hero, const DskCardInstance* card) {
  if (!card) return false;
  const std::vector<DskCardInstance*> deck = GetDeckCards(hero);
  // Compares pointers, so another instance with the same id does not count.
  return std::find(deck.begin(), deck.end(), card) != deck.end();
}

}  // namespace DskLocationActions
