#pragma once
// The co-op influence phase (the single-player one and the phases:
// game/rules/battle/influence_battle_state_base.h).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/online/multiplayer.h"
#include "game/rules/battle/influence_battle_state_base.h"
#include "game/rules/coop_net/battle_barrier.h"

class DskInfluenceGroup;

// The co-op influence phase: each group runs on the peer that owns it, the heroes' groups one player
// after another in peer-id order, then the battle's global group on the server. The server announces
// which group runs, the running peer announces every influence it starts (the others replay it), and
// a barrier closes the phase. The announcements are state message 22.
class DskInfluenceBattleStateMulti : public DskInfluenceBattleStateBase {
  VYR_DECLARE_CLASS(DskInfluenceBattleStateMulti)
 public:
  enum Kind : uint8_t {
    KIND_BEGIN_PLAYER = 0,
    KIND_BEGIN_GLOBAL = 1,
    KIND_EXECUTE = 2,
    KIND_GROUP_END = 3,
    KIND_END = 4,
  };
  enum SubState : int32_t {
    SUB_WAITING = 0,
    SUB_GROUP_ENDED = 1,
    SUB_PLAYER_GROUP = 2,
    SUB_GLOBAL_GROUP = 3,
    SUB_ALL_DONE = 4,
  };
  static constexpr int32_t kBarrierId = 8;
  static constexpr float kBarrierTimeout = 10.0f;
  static const char* KindName(uint8_t kind);

  explicit DskInfluenceBattleStateMulti(int32_t phase_ = PHASE_BEFORE_PLAYERS);
  ~DskInfluenceBattleStateMulti() override;

  void OnEnterState(DskBattleControllerBase* controller) override;
  void Update(float step, DskBattleControllerBase* controller) override;
  void OnExitState(DskBattleControllerBase* controller) override;
  // A new server that now runs the current group skips the influence the old one announced, then
  // repeats the server's last announcement.
  void OnBecameServer(DskBattleControllerBase* controller) override;
  int32_t ProcessMessage(Vyr::MultiplayerMessage* message, DskBattleControllerBase* controller) override;
  // Begins the current group's next influence and announces it; false when none is left.
  bool BeginExecution(DskBattleControllerBase* controller);

  DskBattleBarrier* GetBarrier() const { return barrier_.get(); }

  int32_t subState = SUB_WAITING;
  int32_t previousSubState = SUB_WAITING;
  Vyr::VariantId executor;
  std::vector<int32_t> executedIds;
  int32_t currentInfluenceId = -1;
  bool executingLocally = false;

 private:
  void SetSubState(int32_t value);
  // The group now running: the global group, or the group of the executor's hero.
  DskInfluenceGroup* CurrentGroup(DskBattleControllerBase* controller, bool log);
  bool ExecutesCurrentGroup(DskBattleControllerBase* controller);
  // A player's group by its player, or the global group.
  DskInfluenceGroup* GroupOf(DskBattleControllerBase* controller, bool global, const Vyr::VariantId& player,
                             bool log);
  void Server_BroadcastMessage_Begin(DskBattleControllerBase* controller);
  void Server_BroadcastMessage_End(DskBattleControllerBase* controller);
  void Owner_BroadcastGroupEnd(DskBattleControllerBase* controller);
  void SendBeginPlayer(DskBattleControllerBase* controller, const Vyr::VariantId& player);
  void SendKind(DskBattleControllerBase* controller, uint8_t kind);
  // Steps the current influence, or begins the next, ending the group when none is left.
  void ExecuteLocally(float step, DskBattleControllerBase* controller);
  void UpdateBarrier(float step, DskBattleControllerBase* controller);
  void RemoteExecute(Vyr::MultiplayerMessage& message, DskBattleControllerBase* controller);
  // Whether the sender may speak for that kind; a line when not.
  bool IsAllowedSender(const Vyr::MultiplayerMessage& message, uint8_t kind, DskBattleControllerBase* controller,
                       bool global, const Vyr::VariantId& player);

  std::unique_ptr<DskBattleBarrier> barrier_;
  // What this peer sent in the current sub-state, so it is sent once.
  bool announced_ = false;
  bool groupEndSent_ = false;
  bool ended_ = false;
};
