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
#include "game/screens/navigator.h"

class DskCharacterInstanceMulti;
class DskLobbyConnection;

namespace Vyr {
class GUIButton;
class GUITextWidget;
}  // namespace Vyr

// Sent to the observers with the frame as sender.
extern const char DskDungeonJoinAcceptEvent;
extern const char DskDungeonJoinDismissEvent;

// The question whether to let a newcomer in; its accept button is disabled once the newcomer left again.
class DskLobbyDungeonJoinFrame : public Vyr::GUIFrame, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskLobbyDungeonJoinFrame)
 public:
  static constexpr const char* kFrameFile = "frames\\dungeon\\player_joined.proto_frm";
  enum : int32_t { kAcceptId = 101, kDismissId = 102 };
  enum : int { kPadAccept = 1, kPadDismiss = 3 };

  explicit DskLobbyDungeonJoinFrame(std::string name = "unnamed");
  ~DskLobbyDungeonJoinFrame() override;

  // Asks about this newcomer: the joined text, the accept button enabled.
  void SetJoiner(DskCharacterInstanceMulti* joiner);
  // The text with the joiner's name, its hero's class and its floor filled in.
  void SetText(const std::string& textId);
  // The newcomer left: the left text, the accept button disabled.
  void MarkJoinerLeft();

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  DskCharacterInstanceMulti* GetJoiner() const { return joiner_.Get(); }
  bool HasJoinerLeft() const { return joinerLeft_; }
  Vyr::GUIButton* GetAcceptButton() const { return accept_; }
  Vyr::GUIButton* GetDismissButton() const { return dismiss_; }
  Vyr::GUITextWidget* GetText() const { return text_; }

 private:
  void Send(const char& tag);

  Vyr::StrongRef<DskCharacterInstanceMulti> joiner_;
  bool joinerLeft_ = false;
  Vyr::GUIButton* accept_ = nullptr;  // one reference each
  Vyr::GUIButton* dismiss_ = nullptr;
  Vyr::GUITextWidget* text_ = nullptr;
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

  DskLobbyDungeonJoinFrame* GetFrame() const { return frame_.Get(); }
  DskGUIScreenTransition* GetLeaveTransition() const { return leave_.Get(); }
  const Heroes& GetKnown() const { return known_; }
  const Heroes& GetWaiting() const { return waiting_; }

 private:
  DskLobbyConnection* Connection() const;
  Heroes Occupants() const;
  void CloseFrame();
  bool IsLocalTurnActive() const;

  Vyr::WeakRef lobby_;
  // The question on screen; the GUI layer shows it, the controller keeps it for its answer.
  Vyr::StrongRef<DskLobbyDungeonJoinFrame> frame_;
  Heroes known_;
  Heroes waiting_;
  Vyr::StrongRef<DskGUIScreenTransition> leave_;
};
