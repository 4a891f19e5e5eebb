#pragma once
// Channel 0: when a teammate's connection drops in a co-op battle, the battle freezes and every player left
// decides whether to wait and go on or to retreat to the party screen. The controller tracks each player's
// status and reported connection count, shows the disconnect widget, retries the lost connections (the larger
// peer id asks), resumes the battle once everyone left agrees, and leads the local player out when anyone retreats.
// The widget and its questions are the screens': the controller posts what they show and hears the answers.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/rules/coop_net/disconnect_view.h"
#include "game/rules/coop_net/multiplayer_controller.h"

class DskDisconnectController : public DskMultiplayerController {
  VYR_DECLARE_CLASS(DskDisconnectController)
 public:
  static constexpr uint8_t kChannel = 0;
  static constexpr float kRetryInterval = 2.0f;
  enum Subtype : uint8_t { MESSAGE_START = 0, MESSAGE_DECISION = 1, MESSAGE_COUNT = 2 };
  enum Decision : uint8_t { DECISION_RETREAT = 2, DECISION_BATTLE = 3 };
  enum State : uint32_t { IDLE = 0, DECIDING = 1, WAITING = 2, LEAVING = 3 };
  // The analytics origins of the standard disconnect report.
  enum Origin : int32_t { ORIGIN_OTHER = 0, ORIGIN_LOCAL = 1, ORIGIN_REMOTE = 2 };

  explicit DskDisconnectController(DskBattleControllerMulti* owner = nullptr, std::string name = "Unnamed object");
  ~DskDisconnectController() override;

  // One entry per hero of the battle, the local one first, each deciding with count 0.
  void InitPlayers();
  void StartDecision(uint8_t reason);
  // Re-reads who is connected, reports the count and updates the statuses.
  void RefreshPeers();
  void RefreshWidget();
  // Ends a decision phase without leaving the battle.
  void Close();
  DskDisconnectView BuildView() const;
  bool IsDeciding() const { return state != IDLE; }

  int Update(Vyr::VyrTime elapsed) override;
  void ProcessMessage(Vyr::MultiplayerMessage& message) override;
  uint8_t GetChannelId() const override { return kChannel; }

  // The ticket of the widget while the screens are told to hold one; 0 before and once it is dropped.
  DskNoticeTicket GetWidgetTicket() const { return widget_.Ticket(); }
  // The ticket of the retreat question while it is asked.
  DskNoticeTicket GetRetreatPromptTicket() const { return retreatPrompt_.Ticket(); }
  // The transition to the party screen once the player leaves.
  Vyr::RefObj* GetLeaveTransition() const { return leave_.Get(); }

  uint8_t reason = 0;
  std::vector<DskDisconnectPlayer> players;
  float retryTimer = kRetryInterval;
  uint32_t state = IDLE;
  uint32_t connectivity = DskDisconnectView::STANDARD;

 private:
  void ProcessMessage_Decision(Vyr::MultiplayerMessage& message);
  DskDisconnectPlayer* EntryOf(const Vyr::VariantId& peer);
  bool IsLocal(const DskDisconnectPlayer& player) const;
  void TryReconnect(DskDisconnectPlayer& player);
  bool IsConnectionLost() const;
  void FinishCheck();
  void SetFrozen(bool frozen);
  void BroadcastByte(uint8_t subtype, uint8_t value);
  void Place(DskDisconnectPlacedNotice::Place place);
  void OnRequest(const DskDisconnectRequest& request);
  void AskPrompt(DskQuestion<DskDisconnectPromptAnswer>& prompt, const char* text, DskNoticeTicket inside,
                 std::function<void()> onYes);
  void WithdrawPrompts();
  void ConfirmBattle();
  void ConfirmRetreat();
  void LeaveBattle();
  void DropWidget();
  int32_t Origin() const;

  DskQuestion<DskDisconnectRequest> widget_;
  DskQuestion<DskDisconnectPromptAnswer> retreatPrompt_;
  DskQuestion<DskDisconnectPromptAnswer> battlePrompt_;
  Vyr::StrongRef<Vyr::RefObj> leave_;
};
