#pragma once
// What the rules ask of the artifacts' and locations' screens above them. Each edge is named, bound
// once at start-up by those screens (DskArtifactScreens::BindRulesEdges) and required: a call through
// an unbound one is an error line, and the wiring check lists it.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/edges.h"
#include "engine/core/ref_obj.h"

class DskArtifactClass;
class DskBattleControllerBase;
class DskCardClass;
class DskCardInstance;
class DskCharacterInstanceBase;
class DskLobbyConnection;
class IDskLocationScreen;

namespace Vyr {
class Object;
struct Event;
}  // namespace Vyr

// The screens the artifacts' conversion at a battle's start acts on: the heroes' influence bars
// make room while the artifacts' influences arrive, and the artifact icons on the bottom bar leave
// one by one.
class IDskArtifactConvertView {
 public:
  virtual ~IDskArtifactConvertView() = default;
  // The largest cell size of the hero's influence bar on the battle's screen; none without a bar.
  virtual std::optional<float> InfluenceBarCellSize(DskBattleControllerBase* controller,
                                                    DskCharacterInstanceBase* hero) = 0;
  // The bar takes that largest cell size back (its smallest no larger) and is arranged again.
  virtual void RestoreInfluenceBar(DskBattleControllerBase* controller, DskCharacterInstanceBase* hero,
                                   float cellSize) = 0;
  // The hero's artifacts on the bottom bar: disabled, their grid locked while they leave.
  virtual void LockArtifacts(DskCharacterInstanceBase* hero) = 0;
  // The grid unlocked and arranged again.
  virtual void UnlockArtifacts(DskCharacterInstanceBase* hero) = 0;
  // The icon of the hero's artifact of that id starts leaving.
  virtual void StartArtifactDisappear(DskCharacterInstanceBase* hero, uint16_t artifactId) = 0;
};

// A card list window a location action opens: what it shows and how many cards it asks for.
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

// The result events of the location windows, as the actions that opened the windows tell them apart.
enum DskLocationWindowResult : int32_t {
  RESULT_OTHER,
  RESULT_CARDS_SELECTED,
  RESULT_UPGRADE_CHOSEN,
  // The event's sender is the chosen artifact class.
  RESULT_ARTIFACT_CHOSEN,
  // Without a sender: the player left the reward window without taking anything.
  RESULT_CARD_CHOSEN
};

// An upgrade window's choice: the chosen class is null when the player left without choosing.
struct DskUpgradeChoice {
  DskCardInstance* card = nullptr;
  DskCardClass* chosenClass = nullptr;
};

// The windows the location actions and the pick-up behaviours open, built by the screens. Each window
// comes back as the object to show on the location screen (IDskLocationScreen).
class IDskLocationWindows {
 public:
  virtual ~IDskLocationWindows() = default;
  // A card list window named "Cards" with the settings file, centred, showing the cards and asking for
  // `count` of them, given one update so it is laid out before it is shown, then titled.
  virtual Vyr::StrongRef<Vyr::Object> MakeCardWindow(const DskCardWindowRequest& request) = 0;
  // The reward window "Card Reward" showing the artifacts to choose from.
  virtual Vyr::StrongRef<Vyr::Object> MakeArtifactChoice(const DskArtifactChoiceRequest& request) = 0;
  // The card's upgrade window in the game-wide overlay, centred; with a confirm text leaving it asks
  // first and Escape does not close it. The screen, when there is one, hears its result.
  virtual void OpenUpgradeWindow(DskCardInstance* card, const char* confirmText, IDskLocationScreen* screen) = 0;
  // The gained cards in a card list window of the settings file in the game-wide overlay; nothing
  // without the overlay.
  virtual void ShowGainedCards(const char* settingsFile, const std::vector<DskCardClass*>& cards) = 0;
  // What a location window's result event is; RESULT_OTHER for any other event.
  virtual DskLocationWindowResult ResultOf(const Vyr::Event& event) = 0;
  // The cards of a cards-selected event in the order chosen; a widget without a card gives null.
  // Empty for any other event.
  virtual std::vector<DskCardInstance*> SelectedCards(const Vyr::Event& event) = 0;
  // The choice an upgrade-chosen event carries; nulls for any other event.
  virtual DskUpgradeChoice UpgradeChoice(const Vyr::Event& event) = 0;
};

// The deck-change notices the common screen shows and passes to co-op teammates; nothing without it.
class IDskDeckNotices {
 public:
  virtual ~IDskDeckNotices() = default;
  virtual void CardAdded(DskCardClass* cls) = 0;
  virtual void CardRemoved(DskCardClass* cls) = 0;
  virtual void CardUpgraded(DskCardClass* former, DskCardClass* upgrade) = 0;
};

// The analytics events of the location actions; each is posted to the game object as the analytics
// event of its name.
class IDskLocationAnalytics {
 public:
  enum CardChange : int32_t { CARD_ADDED = 2, CARD_REMOVED = 4 };

  virtual ~IDskLocationAnalytics() = default;
  virtual void ArtifactChosen(DskArtifactClass* cls) = 0;
  virtual void Card(DskCardClass* cls, CardChange change) = 0;
};

struct DskArtifactEdges {
  Vyr::EdgeSlot<IDskArtifactConvertView> ConvertView{"artifacts: convert view"};
  Vyr::EdgeSlot<IDskLocationWindows> LocationWindows{"artifacts: location windows"};
  Vyr::EdgeSlot<IDskDeckNotices> DeckNotices{"artifacts: deck notices"};
  Vyr::EdgeSlot<IDskLocationAnalytics> LocationAnalytics{"artifacts: location analytics"};

  // The party screen of the hero's run in place of the screens before it, with the town shown (the
  // location screen's way out); `mode` and `variant` go to the party screen, a battle's error code is
  // reported with it.
  using TransitionToLobby = void(DskCharacterInstanceBase* hero, DskLobbyConnection* lobby, int32_t mode,
                                 int32_t variant, std::optional<int32_t> errorCode);
  Vyr::Hook<TransitionToLobby> LobbyTransition{"artifacts: transition to lobby"};
};

DskArtifactEdges& GetDskArtifactEdges();
