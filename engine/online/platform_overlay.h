#pragma once
// The online platform's overlay where the platform draws none: the invite dialog, which lists the user's friends
// and invites the one picked to the lobby, and the invitations the user received, each followed or dismissed. It is
// drawn over every screen, and while it shows it takes the mouse and the keyboard before the screens beneath, as the
// platform's own overlay does. The mouse presses its buttons; Escape closes the dialog or dismisses the invitation.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "platform/steam/steam_api.h"

namespace Vyr {

class PlatformOverlay : public Steam::Overlay {
 public:
  struct Friend {
    Steam::CSteamID id;
    std::string name;
    bool invited = false;
  };
  struct Invitation {
    Steam::CSteamID lobby, from;
    std::string name;
  };
  // A button as laid out on the screen, in design units.
  struct Button {
    enum Kind : int { INVITE = 0, CLOSE, JOIN, DISMISS } kind = CLOSE;
    size_t friendIndex = 0;  // of an INVITE button
    float left = 0, top = 0, right = 0, bottom = 0;
    std::string label;
    bool enabled = true;
  };
  // Friends the dialog lists at most.
  static constexpr size_t kMaxListed = 8;

  // The program's overlay; a test may make more, one per platform client.
  PlatformOverlay() = default;
  static PlatformOverlay& Get();
  // Binds the overlay to the current platform client.
  static void Bind();

  void ShowInviteDialog(Steam::CSteamID lobby) override;
  void ShowLobbyInvite(Steam::CSteamID lobby, Steam::CSteamID fromFriend) override;

  bool IsOpen() const { return dialogOpen_ || !invitations_.empty(); }
  bool IsInviteDialogOpen() const { return dialogOpen_; }
  Steam::CSteamID DialogLobby() const { return lobby_; }
  const std::vector<Friend>& Friends() const { return friends_; }
  // Shown one at a time, the first first, once the dialog is closed.
  const std::vector<Invitation>& Invitations() const { return invitations_; }

  // What the buttons do.
  bool Invite(size_t friendIndex);
  void CloseDialog();
  void JoinInvitation();
  void DismissInvitation();
  // The shown panel's title and lines, and its buttons; nothing when closed.
  std::string Title() const;
  std::vector<std::string> Lines() const;
  std::vector<Button> Buttons() const;
  // The frame's input, before the screens update: a press on a button acts, and the screens see none of it.
  void Update();
  void Render();
  // Closes everything, unbound or not (a new program's start, a test's end).
  void Reset();

 private:
  void Press(const Button& button);
  struct Panel {
    float left, top, right, bottom, scale;
  };
  Panel Layout() const;

  bool dialogOpen_ = false;
  Steam::CSteamID lobby_;
  std::vector<Friend> friends_;
  std::vector<Invitation> invitations_;
};

}  // namespace Vyr
