#pragma once
// The frame over a co-op battle that asks the server's player whether to let a newcomer in, and the
// questions of the join controller (game/rules/coop_net/dungeon_join_controller.h) on screen by ticket.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/frame.h"
#include "game/rules/coop_net/lobby_dungeon_join_controller.h"

namespace Vyr {
class GUIButton;
class GUITextWidget;
}  // namespace Vyr

// The question whether to let a newcomer in: who it is about and whether they left again.
class DskDungeonJoinQuestion : public Vyr::GUIFrame {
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

// The question whether to let a newcomer in; its accept button is disabled once the newcomer left again.
class DskLobbyDungeonJoinFrame : public DskDungeonJoinQuestion {
  VYR_DECLARE_CLASS(DskLobbyDungeonJoinFrame)
 public:
  static constexpr const char* kFrameFile = "frames\\dungeon\\player_joined.proto_frm";
  enum : int32_t { kAcceptId = 101, kDismissId = 102 };
  enum : int { kPadAccept = 1, kPadDismiss = 3 };

  explicit DskLobbyDungeonJoinFrame(std::string name = "unnamed");
  ~DskLobbyDungeonJoinFrame() override;

  // The question the buttons answer.
  void SetTicket(DskNoticeTicket ticket) { ticket_ = ticket; }
  DskNoticeTicket GetTicket() const { return ticket_; }
  // Asks about this newcomer: the joined text, the accept button enabled.
  void SetJoiner(DskCharacterInstanceMulti* joiner) override;
  // The text with the joiner's name, its hero's class and its floor filled in.
  void SetText(const std::string& textId);
  // The newcomer left: the left text, the accept button disabled.
  void MarkJoinerLeft() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  Vyr::GUIButton* GetAcceptButton() const { return accept_.Get(); }
  Vyr::GUIButton* GetDismissButton() const { return dismiss_.Get(); }
  Vyr::GUITextWidget* GetText() const { return text_.Get(); }

 private:
  void Answer(bool letIn);

  DskNoticeTicket ticket_ = 0;
  Vyr::StrongRef<Vyr::GUIButton> accept_;
  Vyr::StrongRef<Vyr::GUIButton> dismiss_;
  Vyr::StrongRef<Vyr::GUITextWidget> text_;
};

// The join controller's questions on screen: the first notice of a ticket puts its frame over the
// screens, the next ones tell it of a newcomer who left or of another one, the closed notice takes it away.
namespace DskDungeonJoinWindows {
void Show(const DskDungeonJoinNotice& notice);
void Close(const DskDungeonJoinClosedNotice& notice);
// On a peer that is not the server, at the switch to the party screen: the notice box telling the server
// let a newcomer in.
void ShowTakenToParty(const DskDungeonJoinTakenToPartyNotice& notice);
}  // namespace DskDungeonJoinWindows
