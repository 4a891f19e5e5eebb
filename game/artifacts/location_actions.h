#pragma once
// The behaviour behind a location's action. The location screen asks each action type for the items
// its option offers, whether it can be chosen, refreshes the items, runs the option and completes it
// when a follow-up window returns. Types change the hero only through run events, so every visit is
// replayed from the run log.
#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref_obj.h"
#include "engine/storage/random_engine.h"
#include "game/artifacts/artifact_screen_edges.h"
#include "game/run/location_screen_state.h"

namespace Vyr {
struct Event;
}
class DskArtifactClass;
class DskArtifactInstance;
class DskCardClass;
class DskCardInstance;
class DskCharacterInstanceBase;
class IDskLocationScreen;

// One option's items: object, shown in the description (first flag), shown as a tooltip (second).
using DskLocationItemList = std::vector<DskLocationOptionObject>;

// Shared by every option of one build or refresh of a screen: what was offered already, so no two
// options offer one artifact, card class or card, and the engine seeded with the offer's seed.
struct DskLocationGenerationContext {
  DskLocationGenerationContext(DskCharacterInstanceBase* character, uint32_t seed) : hero(character), random(seed) {}

  DskCharacterInstanceBase* hero = nullptr;
  std::set<const DskArtifactClass*> offeredArtifacts;
  std::set<const DskCardClass*> offeredCardClasses;
  std::set<uint16_t> offeredIds;
  std::set<uint16_t> offeredCards;
  Vyr::RandomEngine random;
};

class DskLocationActionType : public Vyr::Object {
  VYR_DECLARE_CLASS(DskLocationActionType)
 public:
  explicit DskLocationActionType(std::string name) : Object(std::move(name)) {}

  // Read when the screen is left, for analytics of what was offered and seen.
  virtual bool OffersArtifacts() const = 0;
  virtual bool OffersCards() const = 0;
  virtual bool RevealsItems() const = 0;
  // True: an option whose Execute opened a window is paid and marked used at once.
  virtual bool PaysOnStart() const { return false; }
  virtual const char* GetId() const = 0;

  virtual DskLocationItemList GenerateItems(DskLocationGenerationContext& context) { return {}; }
  virtual bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) = 0;
  virtual void Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) {}
  // True: done (the screen pays and marks the option used). False: a follow-up window is open, or
  // the type could not act after logging why.
  virtual bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                       DskLocationItemList& items, IDskLocationScreen* screen) {
    return false;
  }
  virtual bool Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                        const Vyr::Event& event, DskLocationItemList& items, IDskLocationScreen* screen) {
    return false;
  }
};

// Rules every action family shares.
namespace DskLocationActions {
// Rarities from weakest to strongest: 3 ranks 0, then 0, 1, 2; anything else ranks 4.
int32_t RarityRank(uint8_t rarity);
// The hero class's card pool up to the player's level with it, in pool order: weight above 0,
// neither rarity 3 nor 4, not a status card, not offered yet on this screen.
std::vector<DskCardClass*> GetCardClassCandidates(const DskLocationGenerationContext& context);
// The hero's artifacts that are neither used nor lost and whose class is not temporary.
std::vector<DskArtifactInstance*> GetActiveArtifacts(DskCharacterInstanceBase* hero);
// The artifact classes unlocked for the hero's class up to the player's level with it, less types 0
// and 4 and less the classes of the hero's active artifacts.
std::vector<DskArtifactClass*> GetArtifactCandidates(DskCharacterInstanceBase* hero);
// Heals by at most the missing HP through a run event and counts it in the hero's healing total.
// Nothing is pushed when nothing is missing; neither a negative amount nor HP above the max deals damage.
bool HealCharacter(DskCharacterInstanceBase* hero, int32_t amount);
// What a location window's result event is; RESULT_OTHER after the error line when the windows'
// edge is unbound.
DskLocationWindowResult ResultOf(const Vyr::Event& event);
// The card instances named by a cards-selected event of a card list window, in the order chosen; a
// widget without a card gives null. Empty for any other event.
std::vector<DskCardInstance*> GetSelectedCards(const Vyr::Event& event);
// The choice of an upgrade-chosen event.
DskUpgradeChoice GetUpgradeChoice(const Vyr::Event& event);
// Builds the card list window and puts it on the location screen; false after a log line when there
// is no screen (the window is built all the same).
bool ShowCardWindow(IDskLocationScreen* screen, const DskCardWindowRequest& request, const char* caller);
// The option's item at `index` as a T; null past the list's end or for another kind.
template <class T>
T* ItemAs(const DskLocationItemList& items, size_t index) {
  return index < items.size() ? Vyr::Cast<T>(items[index].object.Get()) : nullptr;
}
// The deck-change notices the common screen shows and passes to co-op teammates.
void NoticeAdded(DskCardClass* cls);
void NoticeRemoved(DskCardClass* cls);
// A card's analytics event of that kind; nothing for no card.
void ReportCard(DskCardClass* cls, IDskLocationAnalytics::CardChange change);
// The artifact's analytics event as chosen.
void ReportArtifactChosen(DskArtifactClass* cls);
}  // namespace DskLocationActions
