#pragma once
// The appearance of the figures after the battle start: the arena opens, then the monsters and the
// heroes appear, step by step.
#include <cstdint>
#include <vector>

#include "game/rules/battle/battle_state.h"

class DskDungeon;
class DskMonsterObj;

class DskAppearBattleStateBase : public DskBattleState {
  VYR_DECLARE_CLASS(DskAppearBattleStateBase)
 public:
  static constexpr int32_t kLastStep = 6;
  static constexpr uint32_t kHeroAppearInterval = 400;  // ms

  // Step 0: the paper sound and the arena's opening; the battle clock is reset and runs.
  void OnEnterState(DskBattleControllerBase* controller) override;
  // Tells the game object the battle has started.
  void OnExitState(DskBattleControllerBase* controller) override;

  // Sets the step and performs it.
  void EnterAppearStep(int32_t step, DskBattleControllerBase* controller);
  // Queues the monsters' appear controllers nearest the centre first; the seconds they take.
  float ScheduleMonstersAppear(DskBattleControllerBase* controller);
  // The spacing of `count` monsters that each take `duration` seconds to appear.
  static float MonsterAppearInterval(int32_t count, float duration);
  // The monsters in the arena's sector grid, its last row and column left out.
  static std::vector<DskMonsterObj*> CollectGridMonsters(DskDungeon* arena);

  // Prepares the battle screen for the local hero on the first call.
  void PrepareScreen(DskBattleControllerBase* controller);
  // The step timer runs down; a spent step hands over to the next, the last one finishes.
  void AdvanceSteps(float step, DskBattleControllerBase* controller);

  virtual void OnMonsterScheduleReady(DskBattleControllerBase* controller) = 0;
  virtual void OnAppearFinished(DskBattleControllerBase* controller) = 0;
  // Queues the heroes' appear controllers; the seconds they take.
  virtual float StartHeroesAppear(DskBattleControllerBase* controller) = 0;

  float stepTimer = 0;
  bool waitingForSchedule = true;
  int32_t appearStep = 0;
  bool finished = false;
  bool screenPrepared = false;
};
