#pragma once
// The co-op player turn: the local player plays cards until every connected hero has ended the
// turn; then the peers meet at the end-turn barrier. Card plays, shown cards and forced turn ends
// travel as state messages 17 to 21; while an influence limits the party's card uses, plays wait for
// the server through the card-use controller.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/online/multiplayer.h"
#include "game/rules/coop_net/battle_barrier.h"
#include "game/rules/battle/player_turn_battle_state_base.h"

class DskBattleControllerMulti;

class DskPlayerTurnBattleStateMulti : public DskPlayerTurnBattleStateBase {
  VYR_DECLARE_CLASS(DskPlayerTurnBattleStateMulti)
 public:
  enum MessageType : uint8_t {
    MESSAGE_CARD_PLAY = 17,
    MESSAGE_CARD_SHOW = 18,
    MESSAGE_CARD_SHOW_END = 19,
    MESSAGE_FORCE_END_TURN = 20,
    MESSAGE_KEEP_ALIVE = 21,
  };
  // How a shown card leaves the teammate's showcase.
  enum ShowOutcome : uint32_t { SHOW_CANCELLED = 0, SHOW_DISCARDED = 1, SHOW_EXHAUSTED = 2 };
  static constexpr int32_t kBarrierId = 7;
  static constexpr float kBarrierTimeout = 5.0f;
  static constexpr float kKeepAliveInterval = 1.0f;
  // A sender's keep-alives count once a second; the tenth spares the frames' jitter.
  static constexpr float kKeepAliveMinSpacing = 0.9f;
  // The fifth time-out of one turn ends the battle.
  static constexpr int32_t kMaxTimeouts = 3;

  // Measures the turn for the analytics: started paused, running once the player ends the turn.
  struct Stopwatch {
    enum State : int32_t { NEVER_STARTED = 0, RUNNING = 1, PAUSED = 2 };
    void Start() { state = RUNNING; }
    void Pause();
    void Resume();
    int32_t state = NEVER_STARTED;
    float time = 0;
  };

  DskPlayerTurnBattleStateMulti();
  ~DskPlayerTurnBattleStateMulti() override;

  void OnEnterState(DskBattleControllerBase* controller) override;
  // The end-turn barrier step, then the barrier: passed, the next round's influence phase 1; timed
  // out, a forced turn end, or error 211 on the fifth.
  void Update(float step, DskBattleControllerBase* controller) override;
  void ProcessEvent(Vyr::VyrEvent* event, DskBattleControllerBase* controller) override;
  int32_t ProcessMessage(Vyr::MultiplayerMessage* message, DskBattleControllerBase* controller) override;
  void OnExitState(DskBattleControllerBase* controller) override;
  void OnPlayCard(DskEventPlayCard* play, DskBattleControllerBase* controller) override;
  void ShowCard(const DskCardContext& context, DskBattleControllerBase* controller) override;
  void EndCardShow(const DskCardContext& context, DskBattleControllerBase* controller) override;

  // Message 17: the play of the card of `context` to every peer, this one included.
  static void BroadcastCardPlay(DskBattleControllerMulti* controller, const DskCardContext& context);
  // A teammate's card trigger (messages 17 and 5), its read position at the trigger kind: played with
  // the sender's own hero figure.
  static void RemoteCardPlay(Vyr::MultiplayerMessage& message, DskBattleControllerMulti* controller);

  DskBattleBarrier* GetBarrier() const { return barrier_.get(); }

  Stopwatch stopwatch;
  float keepAliveTimer = 0;
  int32_t timeouts = 0;

 private:
  void UpdateEndTurnBarrier(float step, DskBattleControllerMulti* controller);
  void ForceEndLocalTurn(DskBattleControllerBase* controller);
  void ProcessCardShow(Vyr::MultiplayerMessage& message, DskBattleControllerMulti* controller);
  void ProcessCardShowEnd(Vyr::MultiplayerMessage& message, DskBattleControllerMulti* controller);
  void ProcessKeepAlive(const Vyr::MultiplayerMessage& message);
  void Broadcast(DskBattleControllerMulti* controller, uint8_t type, const uint32_t* value = nullptr);

  std::unique_ptr<DskBattleBarrier> barrier_;
  // When each sender's last counted keep-alive arrived, in the state's time.
  std::map<Vyr::VariantId, float> keepAlives_;
  bool ended_ = false;
};
