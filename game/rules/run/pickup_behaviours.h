#pragma once
// Artifact behaviours the run events ask when an artifact is gained: the pick-up hook, the cards
// and hero parameters it gives, and the behaviour that binds an artifact to one card of the deck.
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/blocks/card_filter.h"
#include "game/rules/content/artifact_behaviour.h"
#include "game/rules/run/card_pool.h"

class DskCharacterInstanceBase;

// A behaviour that acts once when its artifact is gained live (never on replay).
class DskArtifactOnPickupBehaviour : public DskArtifactBehaviour {
  VYR_DECLARE_CLASS(DskArtifactOnPickupBehaviour)
 public:
  using DskArtifactBehaviour::DskArtifactBehaviour;
  virtual void OnPickup(DskCharacterInstanceBase* hero) = 0;
};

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

class DskCharacterInstanceBase;

// Changes one hero parameter.
class DskChangeCharParamBehaviour : public DskArtifactOnPickupBehaviour {
  VYR_DECLARE_CLASS(DskChangeCharParamBehaviour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;

  explicit DskChangeCharParamBehaviour(std::string name = "unnamed");
  ~DskChangeCharParamBehaviour() override;

  // Version 2 record; a version-1 record leaves "Is starting" false, a later one fails.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // One parameter event; a parameter past the hero's five is logged and changes nothing.
  void OnPickup(DskCharacterInstanceBase* hero) override;

  uint8_t param = 1;
  int16_t change = 0;
  bool isStarting = false;
};

class DskArtifactInstance;

// Binds its artifact to the deck card whose instance id the artifact instance's parameter holds.
class DskForceStartingCardBehaviour : public DskArtifactBehaviour, public IArtifactBehaviourOverrideDescription {
  VYR_DECLARE_CLASS(DskForceStartingCardBehaviour)
 public:
  explicit DskForceStartingCardBehaviour(std::string name);
  ~DskForceStartingCardBehaviour() override;

  // The bound card's id: the parameter as a decimal number with an optional leading "-". An empty
  // parameter logs and gives 0; no digit after the sign or a value outside 16 bits gives -1.
  static int16_t GetCardId(const DskArtifactInstance& instance);

  // The class's description with the bound card's title, or an empty title when the holding hero
  // or the card is not found.
  std::string GetOverrideDescription(DskArtifactInstance& instance) override;
};
