#pragma once
// Channel 0: when a teammate's connection drops in a co-op battle, the battle freezes and every player left
// decides whether to wait and go on or to retreat to the party screen. The controller tracks each player's
// status and reported connection count, shows the disconnect widget, retries the lost connections (the larger
// peer id asks), resumes the battle once everyone left agrees, and leads the local player out when anyone retreats.
#include <cstdint>
#include <string>
#include <vector>

#include "game/coop_net/disconnect_view.h"
#include "game/coop_net/multiplayer_controller.h"

class DskDisconnectController : public DskMultiplayerController {
  VYR_DECLARE_CLASS(DskDisconnectController)
 public:
  static constexpr uint8_t kChannel = 0;
  static constexpr float kRetryInterval = 2.0f;
  enum Subtype : uint8_t { MESSAGE_START = 0, MESSAGE_DECISION = 1, MESSAGE_COUNT = 2 };
  enum Decision : uint8_t { DECISION_RETREAT = 2, DECISION_BATTLE = 3 };
  enum State : uint32_t { IDLE = 0, DECIDING = 1, WAITING = 2, LEAVING = 3 };
  enum : int32_t { kRetreatPromptId = 101, kBattlePromptId = 102 };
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
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void ProcessMessage(Vyr::MultiplayerMessage& message) override;
  uint8_t GetChannelId() const override { return kChannel; }

  DskDisconnectDisplay* GetWidget() const { return widget_.Get(); }
  // The yes/no question open now.
  Vyr::GUIFrame* GetPrompt() const;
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
  void OpenPrompt(const char* text, int32_t id, Vyr::Object* inside);
  void ConfirmRetreat();
  void LeaveBattle();
  void DropWidget();
  int32_t Origin() const;

  Vyr::StrongRef<DskDisconnectDisplay> widget_;
  Vyr::WeakRef prompt_;
  Vyr::StrongRef<Vyr::RefObj> leave_;
};
