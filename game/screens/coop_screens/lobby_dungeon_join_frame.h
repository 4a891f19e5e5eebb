#pragma once
// The question whether to let a newcomer in; its accept button is disabled once the newcomer left again.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/rules/edges/rules_notices.h"
#include "game/screens/coop_screens/dungeon_join_question.h"

namespace Vyr {
class GUIButton;
class GUITextWidget;
}  // namespace Vyr
class DskCharacterInstanceMulti;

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
