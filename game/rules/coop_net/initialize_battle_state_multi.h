#pragma once
// The first state of a co-op battle. The peers open their connection pools and connect to each
// other; then every step is closed by a barrier: the server sends the arena description and every
// peer generates the same arena from it, the server sends the heroes' and then the monsters'
// placements and every peer builds the same figures, and the appear state follows only once every
// peer has confirmed each step.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/rules/battle/battle_state.h"
#include "game/rules/board/arena_generator.h"
#include "game/rules/coop_net/battle_barrier.h"
#include "game/rules/coop_net/battle_placements.h"
#include "game/rules/coop_net/coop_battle_start_state.h"

class DskBattleControllerMulti;
class DskCharacterInstanceMultiRemote;
class DskLobbyConnection;

class DskInitializeBattleStateMulti : public DskBattleState {
  VYR_DECLARE_CLASS(DskInitializeBattleStateMulti)
 public:
  enum StepIndex : int32_t {
    WAIT_FOR_POOLS = 0,
    WAIT_FOR_CONNECTIONS = 1,
    WAIT_FOR_ACKNOWLEDGEMENTS = 2,
    WAIT_FOR_GENERATED_ARENA = 3,
    WAIT_FOR_HEROES = 4,
    WAIT_FOR_MONSTERS = 5,
  };
  static constexpr float kConnectTimeout = 15.0f;
  static constexpr int32_t kPoolTimeoutMs = 5000;
  // The lobby message that tells the party this player's pool is open.
  static constexpr uint8_t kLobbyPoolCreated = 10;

  explicit DskInitializeBattleStateMulti(DskLobbyConnection* connection = nullptr);
  ~DskInitializeBattleStateMulti() override;

  // The remote heroes (held by the battle), the heroes' battle components, the pool (its events to the battle), the
  // connecting screen, the lobby message and the first barrier.
  void OnEnterState(DskBattleControllerBase* controller) override;
  void Update(float step, DskBattleControllerBase* controller) override;
  // Waits for a running generation and removes the connecting screen.
  void OnExitState(DskBattleControllerBase* controller) override;
  // Barriers, the arena description and both placement lists; a list that arrives before this
  // peer's arena waits for it.
  int32_t ProcessMessage(Vyr::MultiplayerMessage* message, DskBattleControllerBase* controller) override;

  int32_t step = WAIT_FOR_POOLS;
  bool isServer = false;
  DskBattleBarrier* GetBarrier() const { return barrier_.get(); }
  DskGenerateDungeonThread* GetThread() const { return thread_.get(); }
  const std::vector<DskCharacterInstanceMultiRemote*>& GetRemoteInstances() const { return remotes_; }
  DskCharactersInitHelper* GetHeroPlacements() const { return heroes_.get(); }
  DskMonsterPlacementHelper* GetMonsterPlacements() const { return monsters_.get(); }

 private:
  void StepPools(DskBattleControllerMulti* controller);
  void StepConnections(DskBattleControllerMulti* controller);
  void StepAcknowledgements(DskBattleControllerMulti* controller);
  void StepGeneratedArena(DskBattleControllerMulti* controller);
  void StepHeroes(DskBattleControllerMulti* controller);
  void StepMonsters(DskBattleControllerMulti* controller);
  // The barrier's frame; its time-out ends the battle with the step's code and line.
  int32_t StepBarrier(DskBattleControllerMulti* controller, float dt, int32_t errorCode, const char* timeoutLine);
  void NextStep(int32_t next, float barrierTimeout, int32_t barrierId);
  // Ends the battle with an error end state.
  void Fail(DskBattleControllerMulti* controller, int32_t code);
  // Message 11: the arena description, generated here as on every peer.
  void StartGeneration(DskBattleControllerMulti* controller, Vyr::File* stream);
  // Once the generation has ended: the arena, or error 210.
  void InstallArena(DskBattleControllerMulti* controller);
  // The co-op start is done: the played-with list, the battle marked started, the appear state.
  void Finish(DskBattleControllerMulti* controller);
  void SendLobbyPoolCreated();

  Vyr::StrongRef<Vyr::Object> connection_;
  std::vector<DskCharacterInstanceMultiRemote*> remotes_;
  std::unique_ptr<DskBattleBarrier> barrier_;
  // The connecting screen is shown for this start.
  bool screenShown_ = false;
  std::unique_ptr<DskGenerateDungeonThread> thread_;
  std::unique_ptr<DskCharactersInitHelper> heroes_;
  std::unique_ptr<DskMonsterPlacementHelper> monsters_;
  float dt_ = 0;
  bool arenaInstalled_ = false;
  bool done_ = false;
};
