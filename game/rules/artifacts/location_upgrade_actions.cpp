/*
 * Finds the deck cards that have an unlocked upgrade and swaps a card for its upgraded class. The
 * swap is a remove event followed by an add event, with the achievement event sent before them and
 * the notice after. What the later steps need from the old card is taken before the remove.
 */
#include "game/rules/artifacts/location_upgrade_actions.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/rules/artifacts/location_deck_actions.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/remove_card_event.h"
#include "game/rules/run/unlock_data.h"

namespace DskLocationActions {

std::vector<DskCardInstance*> GetUpgradableCards(DskCharacterInstanceBase* hero) {
  std::vector<DskCardInstance*> cards = GetDeckCards(hero);
  std::erase_if(cards, [](DskCardInstance* card) { return !DskUnlocks::HasUnlockedUpgrade(card->GetCardClass()); });
  return cards;
}

void ApplyUpgrade(DskCharacterInstanceBase* hero, DskCardInstance* card, DskCardClass* upgrade) {
  if (!hero || !card || !upgrade) return;
  // Held here: removing the card may release it and its class.
  Vyr::StrongRef<DskCardInstance> held(card);
  Vyr::StrongRef<DskCardClass> former(card->GetCardClass());
  // The new card reuses this id, so an artifact parameter that names the card by id, as Plan
  // writes it, still matches after the upgrade.
  const uint16_t id = card->GetInstanceId();
  const bool bound = card->Params().marked;
  // The game and the notices are both optional: without them the card is still upgraded.
  if (IDskGame* game = DskGameEdges::Game()) {
    DskAchievementEvents::UpgradedCard upgraded(id, former.Get(), upgrade);
    game->ProcessEvent(&upgraded);
  }
  hero->PushRunEvent(new DskRemoveCardEvent(id, DskRemoveCardEvent::UPGRADE));
  auto* added = new DskAddCardEvent(upgrade, id, false);
  // A card bound to an artifact stays bound once upgraded.
  added->artifactBound = bound;
  hero->PushRunEvent(added);
  if (IDskDeckNotices* notices = GetDskArtifactEdges().DeckNotices.Get()) notices->CardUpgraded(former.Get(), upgrade);
}

}  // namespace DskLocationActions
