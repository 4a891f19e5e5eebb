#pragma once
// The party's way from the co-op party screen into the dungeon: every member marks itself ready, the lobby owner
// counts down once all are, the party is locked two seconds before the end and every member leaves for the battle
// at the same moment. In the endless game a modifier is drafted for the party first. Lobby-controller channel 1.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/rules/coop_net/lobby_controller.h"
#include "game/rules/edges/rules_notices.h"

class DskCharacterInstanceBase;
class DskCharacterInstanceMultiLocal;
class DskEndlessDraftController;

// The party did not settle the draft in time: the battle starts anyway, with the error of this code shown.
struct DskDungeonDraftUnsettledNotice {
  int32_t errorCode = 0;
};

// Sent to the parents (the connection passes them on to its observers), sender the controller.
// The local player's readiness changed: value 1 ready, 0 not.
extern const char DskLobbyEventReadyChanged;
// Whether the party may ready up now: value 1 or 0.
extern const char DskLobbyEventReadyAllowed;
// Sent by the party screen to the controller: the local player toggled its readiness.
extern const char DskLobbyEventToggleReady;

class DskMultiplayerDungeonTransitionController : public DskLobbyController {
  VYR_DECLARE_CLASS(DskMultiplayerDungeonTransitionController)
 public:
  static constexpr uint8_t kChannel = 1;
  enum SubMessage : uint8_t { SUB_READY = 1, SUB_COUNTDOWN_STATE = 2, SUB_COUNTDOWN_VALUE = 3 };
  static constexpr float kCountdownSeconds = 3.1f;
  // The party is locked when the countdown crosses this.
  static constexpr float kLockSeconds = 2.0f;
  // The endless draft: the party's modifiers are compared from this on, and the battle starts anyway after the last.
  static constexpr float kDraftSettleSeconds = 3.0f;
  static constexpr float kDraftGiveUpSeconds = 8.0f;
  // The error's code for a draft the party did not settle.
  static constexpr int32_t kDraftErrorCode = 217;

  // Between the end of the countdown and the battle in the endless game.
  struct PendingEndlessStart {
    enum State : int32_t { IDLE = 0, WAITING = 1, GO = 2, TIMED_OUT = 3 };
    Vyr::WeakRef localCharacter;
    Vyr::WeakRef draftController;
    int32_t state = IDLE;
    float elapsed = 0;
    bool showcased = false;
  };

  explicit DskMultiplayerDungeonTransitionController(std::string name = "unnamed");
  ~DskMultiplayerDungeonTransitionController() override;

  // The endless draft's wait, whether the party may ready up, and the countdown. Returns 1.
  int Update(Vyr::VyrTime elapsed) override;
  // The party screen's ready toggle; a member leaving, or joining during the countdown, withdraws readiness.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void OnLobbyMessage(const Vyr::MultiplayerMessage& message) override;
  uint8_t GetChannel() const override { return kChannel; }

  // The local lobby component's flag, the ready-changed event and sub-message 1; withdrawing readiness also cancels
  // the owner's countdown.
  void SetLocalReady(bool ready);
  void SetReadyAllowed(bool allowed);
  // A cancel after the lock lifts it.
  void CancelCountdown();
  // The regular game goes at once; the endless game drafts first.
  void StartTransition();
  // Saves the local hero and queues the screen transition to the battle.
  void StartDungeonTransition();

  bool IsReadyAllowed() const { return readyAllowed_; }
  bool IsCountdownRunning() const { return countdownRunning_; }
  float GetCountdown() const { return countdown_; }
  const PendingEndlessStart* GetPendingEndlessStart() const { return pendingEndless_.get(); }

 private:
  void TickCountdown(float dt);
  void OwnerStep(float dt);
  void UpdatePendingEndless(float dt);
  void BroadcastSub(uint8_t sub, const void* payload, int bytes);
  void BroadcastCountdownState(bool running);
  // The owner of the lobby, or a member without a lobby, runs the countdown.
  bool RunsCountdown() const;
  void SendToParents(const char& kind, int32_t value);
  void OnReadyMessage(const Vyr::MultiplayerMessage& message);
  void OnCountdownState(const Vyr::MultiplayerMessage& message);
  void OnCountdownValue(const Vyr::MultiplayerMessage& message);
  void Lock();

  std::unique_ptr<PendingEndlessStart> pendingEndless_;
  bool readyAllowed_ = false;
  bool countdownRunning_ = false;
  float countdown_ = 0;
};
