/*
 * Gives kill-triggered influences the steps they share: matching the killer to a hero id, checking
 * for living monsters, collecting tagged cards and moving a random one of them. TaggedCards builds
 * the list that TakeOneIntoHand picks from, and a caller has to check it for emptiness in between.
 */
#include "game/rules/influences/kill_trigger_influences.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/random_engine.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/influences/influence_helpers.h"

namespace DskKillTriggerInfluencesShared {

DskCharacterObj* HeroWithId(EmwDungObj* killer, uint32_t id) {
  auto* hero = Vyr::Cast<DskCharacterObj>(killer);
  return hero && hero->id == id ? hero : nullptr;
}

bool MonstersRemain(DskDungeon* arena) { return arena && arena->CountLivingMonsters() > 0; }

// A card matching several tags is listed once, because any_of asks per card rather than per tag;
// null cards and cards without a class are skipped.
std::vector<DskCardInstance*> TaggedCards(DskCharacterDungeonComponent* piles, const std::vector<std::string>& tags) {
  std::vector<DskCardInstance*> found;
  for (uint8_t pile : {uint8_t(PILE_DRAW), uint8_t(PILE_DISCARD)})
    for (DskCardInstance* card : piles->Pile(pile)) {
      DskCardClass* cls = card ? card->GetCardClass() : nullptr;
      if (cls && std::any_of(tags.begin(), tags.end(), [&](const std::string& tag) { return cls->HasTag(tag.c_str()); }))
        found.push_back(card);
    }
  return found;
}

void TakeOneIntoHand(DskCharacterDungeonComponent* piles, const std::vector<DskCardInstance*>& cards) {
  // The list must not be empty: the index is a remainder by its size, which is undefined for 0.
  DskCardInstance* chosen = cards[Vyr::SharedRandomEngine().Next() % cards.size()];
  const uint8_t pile = piles->PileSize(PILE_HAND) >= DskCharacterDungeonComponent::kMaxHandSize ? PILE_DISCARD : PILE_HAND;
  piles->MoveCardFromAnyPile(chosen, pile, INSERT_BOTTOM, Vyr::SharedRandomEngine());
}

}  // namespace DskKillTriggerInfluencesShared
