/*
 * Draws random cards for a hero and puts given cards into the deck, as two separate steps. The
 * draw narrows the hero's card pool with a filter and picks from what is left without adding
 * anything to the deck; the other step turns a list of classes into run events and notices.
 */
#include "game/rules/run/pickup_behaviours.h"

#include <cstdint>
#include <vector>

#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/edges/artifact_screen_edges.h"
#include "game/rules/edges/rules_notices.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/add_card_event.h"

namespace {
constexpr const char* kCardWindowSettings = "frames\\cards\\card_window_default_settings.vyr";
}  // namespace

namespace DskGainedCards {

Draw DrawFiltered(const DskCardFilter& filter, DskCharacterInstanceBase* hero, const DskRarityWeights* weights,
                  int32_t count) {
  Draw draw;
  DskCardManager* manager = DskCardManager::Instance();
  if (!hero || !manager) return draw;
  std::vector<DskCardClass*> pool;
  pool.reserve(64);
  manager->CollectCardPool(hero->GetHeroClassName().c_str(), 0, hero->GetCardLevelLimit(), pool);
  std::vector<DskCardClass*> kept;
  for (const auto& card : filter.CollectFromClasses(pool)) kept.push_back(card->GetCardClass());
  // Set before the count is checked, so a draw of 0 cards still reports how many passed the
  // filter.
  draw.candidates = kept.size();
  // The draws take an unsigned count: a negative one would take every card.
  if (count <= 0) return draw;
  if (weights)
    DskCardPool::PickWeightedCards(kept, *weights, static_cast<uint32_t>(count), Vyr::SharedRandomEngine(), draw.cards);
  else
    draw.cards = DskCardPool::PickCardsIgnoringRarity(kept, static_cast<uint32_t>(count), Vyr::SharedRandomEngine());
  return draw;
}

void AddToDeck(DskCharacterInstanceBase* hero, const std::vector<DskCardClass*>& cards, bool announce) {
  if (!hero) return;
  // Looked up once for the whole list; it stays null when no announcement is wanted, which skips
  // the notice for each card.
  IDskDeckNotices* notices = announce ? GetDskArtifactEdges().DeckNotices.Get() : nullptr;
  for (DskCardClass* card : cards) {
    // Every entry gets its own generated instance id, so a class listed twice is added as two
    // cards.
    hero->PushRunEvent(new DskAddCardEvent(card, hero->GenerateCardInstanceId(), false));
    if (notices) notices->CardAdded(card);
  }
  // Sent once after all events, whatever `announce` says and even for an empty list.
  GetDskRulesNotices().GainedCards({kCardWindowSettings, cards});
}

}  // namespace DskGainedCards
