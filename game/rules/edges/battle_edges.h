#pragma once
// What the battle asks of the screens around it and of the analytics. Each edge is named, bound once
// at start-up by the screens (DskGameLayer::BindBattleEdges) and required: a call through an unbound
// one is an error line, and the wiring check lists it. The battle screen itself is the object the
// controller holds (game/rules/battle/battle_screen.h); the runner that steps and draws a battle is
// the screens' (game/screens/battle_gui/battle/battle_runner.h).
#include <cstdint>
#include <string>

#include "engine/core/edges.h"

class DskBattleControllerBase;
class DskCharacterInstanceBase;
struct DskRetireSummary;
enum DskGameVariant : int32_t;

// The screens around a battle: the common screen's tutorials and bottom bar, the town, and the
// screens a battle leaves for.
class IDskBattleShell {
 public:
  virtual ~IDskBattleShell() = default;
  // Queues the common screen's tutorial of that name, full (a window) or contextual (a popup); false,
  // with nothing queued, without a common screen, while tutorials are off, when it was shown before
  // or when there is no such tutorial. A delay holds it at the front of the queue that long; a
  // display time closes its frame after that long.
  virtual bool QueueTutorial(const std::string& name, bool contextual, float delay, float display) = 0;
  // The hero's bottom-bar section takes its artifacts again (enabled, rebuilt at its next update);
  // false without a bottom bar, when the hero has no section or its section has no frame.
  virtual bool ReenableArtifacts(DskCharacterInstanceBase* hero) = 0;
  // The bottom bar shows the run's values again at once; nothing without a bottom bar.
  virtual void RefreshRunBottomBar() = 0;
  // The town is drawn again, behind the other screens.
  virtual void ShowTownBehindScreens() = 0;
  // Whether the screens keep this battle on its board once it has ended, no screen following it (the
  // debug battle), so that its end state's decision stays readable.
  virtual bool StaysAtItsEnd(const DskBattleControllerBase* controller) = 0;
  // The battles' runners and screens leave the application; a runner holds its controller, so the
  // battle goes with them.
  virtual void RemoveBattleScreens() = 0;
  virtual void OpenRunSummary(const DskRetireSummary& info, bool multiplayerCharacter, int32_t variant) = 0;
  virtual void ShowRewards(int32_t mode, DskGameVariant variant, DskCharacterInstanceBase* hero) = 0;
};

// The analytics events of a battle; each is posted to the game object as the analytics event of its
// name.
class IDskBattleAnalytics {
 public:
  enum Result : int32_t { VICTORY = 0, DEFEAT = 1, ERROR = 2, ABANDONED = 3 };

  virtual ~IDskBattleAnalytics() = default;
  // The local hero and the size of its party, as the battle starts.
  virtual void BattleParty(DskCharacterInstanceBase* hero, int32_t partySize) = 0;
  virtual void BattleEnd(DskCharacterInstanceBase* hero, Result result, int32_t turns, int32_t cardsPlayed,
                         bool allAlive) = 0;
  // The battle's time, and a co-op hero's wait for the others after ending its turn, in seconds.
  virtual void BattleTime(int32_t floor, float seconds) = 0;
  virtual void EndTurnWaitTime(int32_t floor, float seconds) = 0;
  // A battle state failed with the error code.
  virtual void BattleError(int32_t code) = 0;
};

struct DskBattleEdges {
  Vyr::EdgeSlot<IDskBattleShell> Shell{"battle: screens around the battle"};
  Vyr::EdgeSlot<IDskBattleAnalytics> Analytics{"battle: analytics"};
};

DskBattleEdges& GetDskBattleEdges();
