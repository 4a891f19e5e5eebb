#pragma once
// The first state of a single-player battle: it shows the connecting screen, generates the arena on
// a worker thread, installs it, puts the heroes and the monsters on it and hands over to the
// appearance of the figures. The arena is taken on the state's first update, waiting for the thread
// if it has not finished: the battle then starts on the same frame however fast the machine is.
#include <memory>

#include "game/rules/board/arena_generator.h"
#include "game/rules/battle/battle_state.h"

class IDskBattleCharacter;

// A battle start wants the connecting screen, made as this is posted and shown over the board when
// `shown`; or no longer wants it, taken off the screens when `shown`, else only let go.
struct DskConnectingScreenNotice {
  // The start asking: it names its screen.
  const DskBattleState* start = nullptr;
  bool wanted = false;
  bool shown = false;
};

// Posts the notice; true when a screen took it.
bool DskPostConnectingScreen(const DskConnectingScreenNotice& notice);

class DskInitializeBattleStateSingle : public DskBattleState {
  VYR_DECLARE_CLASS(DskInitializeBattleStateSingle)
 public:
  DskInitializeBattleStateSingle();
  ~DskInitializeBattleStateSingle() override;

  // The heroes' battle components, the connecting screen and the generation of the local hero's
  // floor's arena; error 209 without an arena description.
  void OnEnterState(DskBattleControllerBase* controller) override;
  // The first update waits for the generation and seeds the visual engine from the arena's seed:
  // error 210 without an arena, else the arena is installed and populated and the appear state follows.
  void Update(float step, DskBattleControllerBase* controller) override;
  // Waits for a running generation and removes the connecting screen.
  void OnExitState(DskBattleControllerBase* controller) override;

  DskGenerateDungeonThread* GetThread() const { return thread_.get(); }

  // Installs a generated arena into the controller (authority, influences, music, round, events); the
  // music is that of the hero's floor, the local hero's without one.
  static void InstallArena(DskBattleControllerBase* controller, DskDungeon* arena, bool isServer,
                           IDskBattleCharacter* musicHero = nullptr);

 private:
  // The connecting screen was made for this start and is not let go yet.
  bool screenWanted_ = false;
  std::unique_ptr<DskGenerateDungeonThread> thread_;
  bool done_ = false;
  uint32_t seed_ = 0;
};
