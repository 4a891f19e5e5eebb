#pragma once
// Artifact behaviours the run events ask when an artifact is gained: the pick-up hook, the cards
// and hero parameters it gives, and the behaviour that binds an artifact to one card of the deck.
#include <cstdint>
#include <vector>

#include "game/rules/blocks/card_filter.h"
#include "game/rules/run/card_pool.h"

class DskCharacterInstanceBase;
class DskCardClass;

// Random cards for a hero's deck: the pick-up behaviours and torments that give cards share them.
namespace DskGainedCards {

struct Draw {
  std::vector<DskCardClass*> cards;
  // The cards that passed the filter and its cost rule.
  size_t candidates = 0;
};
// Up to `count` distinct classes, drawn by rarity weight times "Weight" with the shared random
// generator from the hero class's reward pool as the filter and its cost rule leave it; without
// weights every rarity 0 to 4 weighs 1. A count of 0 or less draws none.
Draw DrawFiltered(const DskCardFilter& filter, DskCharacterInstanceBase* hero, const DskRarityWeights* weights,
                  int32_t count);
// One add-card event per class in order (with the card-added notice when `announce`), then the
// gained cards' notice.
void AddToDeck(DskCharacterInstanceBase* hero, const std::vector<DskCardClass*>& cards, bool announce);

}  // namespace DskGainedCards

// Cards a hero gained, shown in a card list window of the settings file on the game's overlay.
struct DskGainedCardsNotice {
  const char* settingsFile = nullptr;
  std::vector<DskCardClass*> cards;
};
