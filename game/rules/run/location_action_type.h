#pragma once
// The behaviour behind a location's action. The location screen asks each action type for the items
// its option offers, whether it can be chosen, refreshes the items and runs the option; an option
// that needs the player's choice posts its window as a notice and completes when the screens give
// the answer back. Types change the hero only through run events, so every visit is replayed from
// the run log.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref_obj.h"
#include "engine/storage/random_engine.h"
#include "game/rules/edges/artifact_screen_edges.h"
#include "game/rules/run/location_screen_state.h"
#include "game/rules/edges/rules_notices.h"

class DskArtifactClass;
class DskArtifactInstance;
class DskCardClass;
class DskCardInstance;
class DskCharacterInstanceBase;
class IDskLocationScreen;

// One option's items: object, shown in the description (first flag), shown as a tooltip (second).
using DskLocationItemList = std::vector<DskLocationOptionObject>;

// A card list window an option opens: what it shows and how many cards it asks for.
struct DskCardWindowRequest {
  DskCardWindowRequest(const char* settings, std::vector<DskCardInstance*> shown, int32_t picks,
                       std::string windowTitle = {}, bool translate = false)
      : settingsFile(settings), cards(std::move(shown)), count(picks), title(std::move(windowTitle)),
        translateTitle(translate) {}

  const char* settingsFile = nullptr;
  std::vector<DskCardInstance*> cards;
  int32_t count = 1;
  // Set on the laid-out window when not empty; `translateTitle` looks it up in the string table.
  std::string title;
  bool translateTitle = false;
};

// The reward window of an artifact choice. With a message the offer may be declined: the back button
// shows `declineLabel`.
struct DskArtifactChoiceRequest {
  DskArtifactChoiceRequest(std::vector<DskArtifactClass*> choices, std::string offerMessage = {},
                           std::string decline = {})
      : artifacts(std::move(choices)), message(std::move(offerMessage)), declineLabel(std::move(decline)) {}

  std::vector<DskArtifactClass*> artifacts;
  std::string message;
  std::string declineLabel;
};

// The windows an option opens, each on the location screen that ran it; what the player does there
// comes back under the ticket as a DskLocationAnswer.
struct DskLocationCardWindowNotice {
  DskNoticeTicket ticket = 0;
  IDskLocationScreen* screen = nullptr;
  DskCardWindowRequest request;
};
struct DskLocationArtifactChoiceNotice {
  DskNoticeTicket ticket = 0;
  IDskLocationScreen* screen = nullptr;
  DskArtifactChoiceRequest request;
};
// The upgrade window on the card lives in the game-wide overlay; with a confirm text, leaving it
// asks first and Escape does not close it.
struct DskLocationUpgradeWindowNotice {
  DskNoticeTicket ticket = 0;
  IDskLocationScreen* screen = nullptr;
  DskCardInstance* card = nullptr;
  const char* confirmText = nullptr;
};

// What the player did in an option's window.
struct DskLocationAnswer {
  static constexpr char kName[] = "location window answer";
  enum Kind : uint8_t {
    // The card list window's `cards` in the order chosen; a card the window could not name is null.
    CARDS_CHOSEN,
    // The reward window's `artifact`; null when the pick named no artifact class.
    ARTIFACT_CHOSEN,
    // The upgrade window's `card` becomes `upgrade`.
    UPGRADE_CHOSEN,
    // The reward or the upgrade window was left without a choice.
    LEFT
  };
  Kind kind = LEFT;
  std::vector<DskCardInstance*> cards;
  DskArtifactClass* artifact = nullptr;
  DskCardInstance* card = nullptr;
  DskCardClass* upgrade = nullptr;
};

// What an option is used with; the answer of a window it opened reaches its type with the same.
struct DskLocationOptionUse {
  DskCharacterInstanceBase* hero = nullptr;
  DskCharacterInstanceBase* locationOwner = nullptr;
  DskLocationItemList* items = nullptr;
  IDskLocationScreen* screen = nullptr;
};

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
  // The answer of the option's open window, with what the option was used with. True: done, and
  // the screen completes the option. False: another window is open, the option stays open, or the
  // type could not act after logging why.
  virtual bool Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                        const DskLocationAnswer& answer, DskLocationItemList& items, IDskLocationScreen* screen) {
    return false;
  }

 protected:
  // The window's notice under a fresh ticket: an earlier window's answer is dropped from then on,
  // this one's goes to Finalize with `use`. False after a log line when there is no screen to show
  // the window (an answer could never come).
  bool ShowCardWindow(const DskLocationOptionUse& use, const DskCardWindowRequest& request, const char* caller);
  bool ShowArtifactChoice(const DskLocationOptionUse& use, const DskArtifactChoiceRequest& request,
                          const char* caller);
  bool OpenUpgradeWindow(const DskLocationOptionUse& use, DskCardInstance* card, const char* confirmText,
                         const char* caller);

 private:
  DskNoticeTicket Ask(const DskLocationOptionUse& use);

  DskQuestion<DskLocationAnswer> answer_;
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
