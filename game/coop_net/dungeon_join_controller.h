#pragma once
// Channel 9: a newcomer may take a free place of the party while it is in a battle, but cannot enter the running
// battle. The server's player is asked whether to take the party out to the party screen where the newcomer can
// join; places of newcomers who leave before being let in are opened again. Every peer follows the server's call.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/singleton.h"
#include "engine/gui/frame.h"
#include "game/coop_net/multiplayer_controller.h"

class DskCharacterInstanceMulti;
class DskLobbyConnection;

// Sent to the observers with the frame as sender.
extern const char DskDungeonJoinAcceptEvent;
extern const char DskDungeonJoinDismissEvent;

// The question whether to let a newcomer in: who it is about and whether they left again. The co-op screens
// draw it (DskLobbyDungeonJoinFrame); the controller keeps it for its answer.
class DskDungeonJoinQuestion : public Vyr::GUIFrame, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskDungeonJoinQuestion)
 public:
  explicit DskDungeonJoinQuestion(std::string name);
  ~DskDungeonJoinQuestion() override;

  // Asks about this newcomer.
  virtual void SetJoiner(DskCharacterInstanceMulti* joiner) = 0;
  // The newcomer left: the question can no longer be accepted.
  virtual void MarkJoinerLeft() = 0;

  DskCharacterInstanceMulti* GetJoiner() const { return joiner_.Get(); }
  bool HasJoinerLeft() const { return joinerLeft_; }

 protected:
  Vyr::StrongRef<DskCharacterInstanceMulti> joiner_;
  bool joinerLeft_ = false;
};

class DskLobbyDungeonJoinController : public DskMultiplayerController {
  VYR_DECLARE_CLASS(DskLobbyDungeonJoinController)
 public:
  static constexpr uint8_t kChannel = 9;
  using Heroes = std::vector<Vyr::StrongRef<DskCharacterInstanceMulti>>;

  // Knows the occupants of the connection's places at this moment.
  explicit DskLobbyDungeonJoinController(DskBattleControllerMulti* owner = nullptr,
                                         DskLobbyConnection* connection = nullptr, std::string name = "Unnamed object");
  ~DskLobbyDungeonJoinController() override;

  // Re-opens up to n closed places.
  void OpenSlots(int n);
  void ShowJoinFrame(DskCharacterInstanceMulti* joiner);
  // Every player of the party leaves the battle for the party screen.
  void LeaveForParty();

  int Update(Vyr::VyrTime elapsed) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Taken only from the server.
  void ProcessMessage(Vyr::MultiplayerMessage& message) override;
  uint8_t GetChannelId() const override { return kChannel; }

  DskDungeonJoinQuestion* GetFrame() const { return frame_.Get(); }
  // The transition to the party screen once the party leaves.
  Vyr::RefObj* GetLeaveTransition() const { return leave_.Get(); }
  const Heroes& GetKnown() const { return known_; }
  const Heroes& GetWaiting() const { return waiting_; }

 private:
  DskLobbyConnection* Connection() const;
  Heroes Occupants() const;
  void CloseFrame();
  bool IsLocalTurnActive() const;

  Vyr::WeakRef lobby_;
  // The question on screen; the GUI layer shows it, the controller keeps it for its answer.
  Vyr::StrongRef<DskDungeonJoinQuestion> frame_;
  Heroes known_;
  Heroes waiting_;
  Vyr::StrongRef<Vyr::RefObj> leave_;
};
