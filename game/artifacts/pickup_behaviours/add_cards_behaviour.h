#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/artifacts/pickup_behaviours/artifact_on_pickup_behaviour.h"
#include "game/blocks/card_filter.h"
#include "game/content/artifact_behaviour.h"
#include "game/run/card_pool.h"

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
// classes in a card list window of the game's overlay.
void AddToDeck(DskCharacterInstanceBase* hero, const std::vector<DskCardClass*>& cards, bool announce);

}  // namespace DskGainedCards

// Adds "Count" random cards that pass its filter to the deck and shows them.
class DskAddCardsBehaviour : public DskArtifactOnPickupBehaviour, public DskCardFilteredBlock<DskAddCardsBehaviour> {
  VYR_DECLARE_CLASS(DskAddCardsBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;

  explicit DskAddCardsBehaviour(std::string name = "unnamed");
  ~DskAddCardsBehaviour() override;

  // Version 3 record without the child groups: "Count", then the filter; a later version fails.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Draws by the rarity weights of the hero's floor; too few cards for "Count" is a warning.
  void OnPickup(DskCharacterInstanceBase* hero) override;

  int32_t count = 1;
};
