#pragma once
// What the game's rules ask of the game object and the screens above them. Each edge is named,
// bound once at start-up by the screens (DskGameLayer::BindRulesEdges) and required: a call through
// an unbound one is an error line, and the wiring check lists it. The game events keep their own
// handler, which the game object binds while it lives.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/edges.h"
#include "game/rules/edges/screen_ids.h"

class DskCardClass;
class DskCharacterClass;
class DskCharacterInstanceBase;
class DskDuskvaneData;
struct DskClassUnlockRecord;

namespace Vyr {
class Class;
class Multiplayer;
class Object;
struct VyrEvent;
}  // namespace Vyr

// The game object's event handler, bound when the game starts.
namespace DskGameEvents {
// Binds the handler (held weakly); null unbinds it.
void BindHandler(Vyr::Object* handler);
// Hands the event to the bound handler; without one it logs an error and returns 0.
int Post(Vyr::VyrEvent* event);
}  // namespace DskGameEvents

// The leaderboards a finished run and an endless floor are uploaded to.
class IDskRunLeaderboards {
 public:
  virtual ~IDskRunLeaderboards() = default;
  // A closed run's class experience (unless the hero skipped an endless modifier), then its class's
  // wins, both dated now (UTC).
  virtual void UploadRunTotals(DskCharacterInstanceBase* hero, int32_t experience, int32_t wins) = 0;
  // The floor an endless hero reached, dated now (UTC).
  virtual void UploadEndlessFloor(DskCharacterInstanceBase* hero, int32_t floor) = 0;
};

// The game object as the rules use it.
class IDskGame {
 public:
  virtual ~IDskGame() = default;
  // Achievement and analytics events go to their collectors, every other event to the services.
  virtual int ProcessEvent(Vyr::VyrEvent* event) = 0;
  // The global progress, saved as "duskvane.dat".
  virtual DskDuskvaneData& GetDuskvaneData() = 0;
  // The class's progress record, created with zeros when absent.
  virtual DskClassUnlockRecord& GetClassProgress(const std::string& className) = 0;
  virtual bool HasClassProgress(const std::string& className) const = 0;
  // Set by code that changed global progress; the next update queues one save.
  virtual void SetPendingSave(bool pending) = 0;
  virtual Vyr::Multiplayer* GetMultiplayer() const = 0;
  // Tells the player that saves were damaged and kept aside in the save folder.
  virtual void TellOfDamagedSaves() = 0;
  // Null until the leaderboards service exists.
  virtual IDskRunLeaderboards* GetRunLeaderboards() const = 0;
};

// The common screen (the bars over every run screen) as run state reaches it.
class IDskCommonGUI {
 public:
  virtual ~IDskCommonGUI() = default;
  // The common screen while it exists, else null.
  virtual Vyr::Object* GetScreen() = 0;
  // The common screen's class: a hero's run state below it does not pass its events up to it.
  virtual const Vyr::Class* GetScreenClass() = 0;
  // The index of the hero's section on the bottom bar; -1 when it has none.
  virtual int32_t BottomBarSlotOf(DskCharacterInstanceBase* hero) = 0;
};

// The analytics events of a run; each is posted to the game object as the analytics event of its
// name.
class IDskRunAnalytics {
 public:
  virtual ~IDskRunAnalytics() = default;
  // A hero came to the party screen.
  virtual void ChangeCharacter(DskCharacterClass* cls, int32_t tormentPoints, int32_t creationNumber) = 0;
  virtual void BattleStart(DskCharacterInstanceBase* hero) = 0;
  // A run closed with the close-run event's outcome.
  virtual void RunEnd(DskCharacterInstanceBase* hero, uint8_t outcome) = 0;
  // A time figure of the run, in seconds.
  virtual void Time(const std::string& id, float seconds) = 0;
  // A card of a new hero's starting choice, taken or offered and left.
  virtual void StartingCard(DskCardClass* cls, bool taken) = 0;
};

// ---- The navigator, as the rules send the player on to another screen ----

class IDskNavigator {
 public:
  virtual ~IDskNavigator() = default;
  // The screen the navigator shows; none while no navigator runs.
  virtual std::optional<DskScreenId> GetCurrentScreen() = 0;
  // Queues the ordinary screen change (the standard fade) from `from` to `to`; its switch, at the
  // darkest point of the fade, runs `onSwitch`. Nothing while no navigator runs.
  virtual void QueueTransition(DskScreenId from, DskScreenId to, std::function<void()> onSwitch) = 0;
};

struct DskGameEdges {
  // The game object while one exists, else null.
  Vyr::Hook<IDskGame*()> GameObject{"game: game object"};
  Vyr::EdgeSlot<IDskCommonGUI> CommonGUI{"game: common screen"};
  Vyr::EdgeSlot<IDskRunAnalytics> RunAnalytics{"game: run analytics"};
  // The card renderers take a card interface size and its text scale; with `refreshWidgets` every
  // live card widget takes the new front renderer. Nothing while there are no renderers.
  Vyr::Hook<void(uint8_t size, float textScale, bool refreshWidgets)> CardRenderersSize{"game: card renderers size"};
  // The screens take the player to the run summary of the retired hero.
  Vyr::Hook<void(DskCharacterInstanceBase* hero)> RetiredRunSummary{"game: retired run summary"};
  Vyr::EdgeSlot<IDskNavigator> Navigator{"game: navigator"};

  // The game object through the program's table.
  static IDskGame* Game();
};

DskGameEdges& GetDskGameEdges();
