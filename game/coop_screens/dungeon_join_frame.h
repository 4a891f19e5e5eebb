#pragma once
// The frame over a co-op battle that asks the server's player whether to let a newcomer in.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/coop_net/dungeon_join_controller.h"

namespace Vyr {
class GUIButton;
class GUITextWidget;
}  // namespace Vyr

// The question whether to let a newcomer in; its accept button is disabled once the newcomer left again.
class DskLobbyDungeonJoinFrame : public DskDungeonJoinQuestion {
  VYR_DECLARE_CLASS(DskLobbyDungeonJoinFrame)
 public:
  static constexpr const char* kFrameFile = "frames\\dungeon\\player_joined.proto_frm";
  enum : int32_t { kAcceptId = 101, kDismissId = 102 };
  enum : int { kPadAccept = 1, kPadDismiss = 3 };

  explicit DskLobbyDungeonJoinFrame(std::string name = "unnamed");
  ~DskLobbyDungeonJoinFrame() override;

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
  void Send(const char& tag);

  Vyr::StrongRef<Vyr::GUIButton> accept_;
  Vyr::StrongRef<Vyr::GUIButton> dismiss_;
  Vyr::StrongRef<Vyr::GUITextWidget> text_;
};
