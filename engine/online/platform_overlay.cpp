/*
 * Shows one panel over the game, either a dialog for inviting friends to a lobby or the oldest
 * pending invitation, and acts on the user's choice. The dialog takes precedence, and invitations
 * wait behind it in `invitations_`. Update and Render both take the buttons from Buttons, which
 * places them within Layout's panel, so what is clicked matches what is drawn. Choices go to the
 * Steam interface, which reaches this single object through Bind.
 */
#include "engine/online/platform_overlay.h"

#include <algorithm>

#include "engine/app/app_hooks.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "engine/text/text_markup.h"

namespace Vyr {

namespace {

constexpr const char* kFont = "fonts\\tiresias18pt.vyr_fnt";
constexpr const char* kTitleFont = "fonts\\tiresias24pt.vyr_fnt";
constexpr int kKeyEscape = 0x1B;
constexpr int kMouseLeft = 1;
// The panel in design units at 1280 wide, scaled with the screen's width.
constexpr float kPanelWidth = 600.0f, kPadding = 24.0f, kTitleHeight = 44.0f, kRowHeight = 44.0f,
                kButtonHeight = 36.0f, kInviteWidth = 130.0f, kWideButton = 160.0f, kButtonGap = 20.0f;
constexpr uint32_t kDim = 0xA0000000u, kPanel = 0xF0182028u, kRowColour = 0xFF222C36u, kButtonColour = 0xFF3C6E9Au,
                   kDisabledColour = 0xFF3A4450u, kLabel = 0xFFF2F2F2u, kDisabledLabel = 0xFF9AA4AEu,
                   kTitleColour = 0xFFE8D8A8u;

// Yields "Player (account 42)", or just "account 42" when the persona name is null or empty.
std::string FriendName(Steam::ISteamFriends* friends, Steam::CSteamID id) {
  const char* persona = friends ? friends->GetFriendPersonaName(id) : nullptr;
  const std::string account = "account " + std::to_string(id.GetAccountID());
  // Copies of one machine are often all "Player": the account tells them apart.
  return persona && *persona ? std::string(persona) + " (" + account + ")" : account;
}

// Left and top edges are inside, right and bottom edges outside, so a point on an edge shared by
// two buttons hits only one.
bool Inside(const PlatformOverlay::Button& b, float x, float y) {
  return x >= b.left && x < b.right && y >= b.top && y < b.bottom;
}

}  // namespace

// The object is never deleted, so the pointer that Bind hands out stays valid until the process
// ends.
PlatformOverlay& PlatformOverlay::Get() {
  static PlatformOverlay* overlay = new PlatformOverlay;
  return *overlay;
}

void PlatformOverlay::Bind() { Steam::SetOverlay(&Get()); }

// Opening the dialog again rebuilds the list, which also clears every "Invited" mark. Without a
// friends interface the dialog still opens, with an empty list.
void PlatformOverlay::ShowInviteDialog(Steam::CSteamID lobby) {
  dialogOpen_ = true;
  lobby_ = lobby;
  friends_.clear();
  Steam::ISteamFriends* friends = Steam::SteamFriends();
  const int count = friends ? friends->GetFriendCount(Steam::k_EFriendFlagImmediate) : 0;
  // The limit also bounds the panel's height, as each friend adds a row. Invalid ids are skipped
  // without counting towards it.
  for (int i = 0; i < count && friends_.size() < kMaxListed; ++i) {
    const Steam::CSteamID id = friends->GetFriendByIndex(i, Steam::k_EFriendFlagImmediate);
    if (id.IsValid()) friends_.push_back(Friend{id, FriendName(friends, id), false});
  }
  Log(LOG_INFO, "Platform overlay: invite dialog for lobby %llu, friends listed: %zu",
      static_cast<unsigned long long>(lobby.ConvertToUint64()), friends_.size());
}

void PlatformOverlay::ShowLobbyInvite(Steam::CSteamID lobby, Steam::CSteamID fromFriend) {
  Steam::ISteamFriends* friends = Steam::SteamFriends();
  // The friends' names become known by listing them.
  if (friends) friends->GetFriendCount(Steam::k_EFriendFlagImmediate);
  // An invitation repeated replaces its first showing.
  std::erase_if(invitations_, [&](const Invitation& i) { return i.lobby == lobby && i.from == fromFriend; });
  // Goes to the back, so a repeated invitation also loses its place in the queue; the front one is
  // what the panel shows.
  invitations_.push_back(Invitation{lobby, fromFriend, FriendName(friends, fromFriend)});
  Log(LOG_INFO, "Platform overlay: invitation to lobby %llu from %s",
      static_cast<unsigned long long>(lobby.ConvertToUint64()), invitations_.back().name.c_str());
}

// True only when Steam took the invitation. After a failure the friend stays unmarked, so the
// button can be pressed again.
bool PlatformOverlay::Invite(size_t friendIndex) {
  if (!dialogOpen_ || friendIndex >= friends_.size() || friends_[friendIndex].invited) return false;
  Friend& invitee = friends_[friendIndex];
  Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
  if (!matchmaking || !matchmaking->InviteUserToLobby(lobby_, invitee.id)) {
    Log(LOG_WARNING, "Platform overlay: %s could not be invited to lobby %llu", invitee.name.c_str(),
        static_cast<unsigned long long>(lobby_.ConvertToUint64()));
    return false;
  }
  invitee.invited = true;
  Log(LOG_INFO, "Platform overlay: %s invited to lobby %llu", invitee.name.c_str(),
      static_cast<unsigned long long>(lobby_.ConvertToUint64()));
  return true;
}

void PlatformOverlay::CloseDialog() {
  if (!dialogOpen_) return;
  // The state is cleared before Steam is told, so a call back into CloseDialog would return at
  // once. Pending invitations are kept.
  dialogOpen_ = false;
  friends_.clear();
  Steam::CloseOverlay();
}

// Does nothing while the dialog is open, because the front invitation is then not the one on
// screen.
void PlatformOverlay::JoinInvitation() {
  if (dialogOpen_ || invitations_.empty()) return;
  // A copy, not a reference: the erase and the clear below destroy the stored element, and its ids
  // are still needed for the last call.
  const Invitation invitation = invitations_.front();
  invitations_.erase(invitations_.begin());
  Log(LOG_INFO, "Platform overlay: joining lobby %llu of %s",
      static_cast<unsigned long long>(invitation.lobby.ConvertToUint64()), invitation.name.c_str());
  // Any other invitation is void once the user follows one.
  invitations_.clear();
  Steam::AcceptLobbyInvite(invitation.lobby, invitation.from);
}

// Drops only the front invitation, so the next one, if there is one, takes its place in the panel.
void PlatformOverlay::DismissInvitation() {
  if (dialogOpen_ || invitations_.empty()) return;
  invitations_.erase(invitations_.begin());
}

std::string PlatformOverlay::Title() const {
  if (dialogOpen_) return "Invite friends to your game";
  return invitations_.empty() ? std::string() : "Game invitation";
}

std::vector<std::string> PlatformOverlay::Lines() const {
  std::vector<std::string> lines;
  if (dialogOpen_) {
    for (const Friend& f : friends_) lines.push_back(f.name);
    // Keeps the open dialog at one line or more. Render tells this notice from a friend's row by
    // `friends_` being empty.
    if (lines.empty()) lines.push_back("No friend of yours plays on this machine.");
  } else if (!invitations_.empty()) {
    lines.push_back(invitations_.front().name + " invites you to a game.");
  }
  return lines;
}

// Centres a panel whose height follows the number of lines. On a 1280 by 720 screen with three
// friends the scale is 1, the width 600 and the height 3 * 24 + 44 + 3 * 44 + 36 = 284, so the
// panel starts at (340, 218). A width of 1920 would scale all of it by 1.5.
PlatformOverlay::Panel PlatformOverlay::Layout() const {
  const GraphicsSettings& screen = Root::Get()->GetSettings();
  const float w = static_cast<float>(screen.DesignWidth()), h = static_cast<float>(screen.DesignHeight());
  const float scale = w / 1280.0f;
  const float rows = static_cast<float>(std::max<size_t>(1, Lines().size()));
  const float width = kPanelWidth * scale;
  const float height = (kPadding * 3 + kTitleHeight + rows * kRowHeight + kButtonHeight) * scale;
  const float left = (w - width) / 2, top = (h - height) / 2;
  return Panel{left, top, left + width, top + height, scale};
}

// Builds the buttons afresh from the current state on each call, in screen coordinates. The label
// and the enabled flag follow the friend's `invited` mark.
std::vector<PlatformOverlay::Button> PlatformOverlay::Buttons() const {
  std::vector<Button> buttons;
  if (!IsOpen()) return buttons;
  const Panel p = Layout();
  const float s = p.scale, pad = kPadding * s, rowsTop = p.top + pad + kTitleHeight * s;
  // Measured up from the bottom edge. In the 284-high panel at 218 the rows run from 286 to 418
  // and the buttons from 442 to 478, which leaves one padding between them.
  const float buttonsTop = p.bottom - pad - kButtonHeight * s, buttonsBottom = p.bottom - pad;
  const float middle = (p.left + p.right) / 2, wide = kWideButton * s, gap = kButtonGap * s;
  if (dialogOpen_) {
    for (size_t i = 0; i < friends_.size(); ++i) {
      // Centres the 36-unit button in its 44-unit row, 4 units below the row's top. The index must
      // match the line's index in Lines, since Render places the names by the same row step.
      const float top = rowsTop + static_cast<float>(i) * kRowHeight * s + (kRowHeight - kButtonHeight) * s / 2;
      Button b;
      b.kind = Button::INVITE;
      b.friendIndex = i;
      b.right = p.right - pad - 6 * s;
      b.left = b.right - kInviteWidth * s;
      b.top = top;
      b.bottom = top + kButtonHeight * s;
      b.label = friends_[i].invited ? "Invited" : "Invite";
      b.enabled = !friends_[i].invited;
      buttons.push_back(b);
    }
    buttons.push_back(Button{Button::CLOSE, 0, middle - wide / 2, buttonsTop, middle + wide / 2, buttonsBottom,
                             "Close", true});
  } else {
    // The pair sits on either side of the middle: with the middle at 640 and scale 1, Join spans
    // 470 to 630 and Dismiss 650 to 810.
    buttons.push_back(Button{Button::JOIN, 0, middle - gap / 2 - wide, buttonsTop, middle - gap / 2, buttonsBottom,
                             "Join", true});
    buttons.push_back(Button{Button::DISMISS, 0, middle + gap / 2, buttonsTop, middle + gap / 2 + wide, buttonsBottom,
                             "Dismiss", true});
  }
  return buttons;
}

void PlatformOverlay::Press(const Button& button) {
  if (!button.enabled) return;
  switch (button.kind) {
    case Button::INVITE: Invite(button.friendIndex); break;
    case Button::CLOSE: CloseDialog(); break;
    case Button::JOIN: JoinInvitation(); break;
    case Button::DISMISS: DismissInvitation(); break;
  }
}

// Handles at most one action a frame, with Escape going before a click. Whether the overlay is
// open is asked only on entry, so the input that closes the panel is still kept from the screens
// beneath.
void PlatformOverlay::Update() {
  if (!IsOpen()) return;
  Root* root = Root::Instance();
  if (!root) return;
  InputState& input = root->GetInputState();
  if (input.IsKeyPressed(kKeyEscape)) {
    if (dialogOpen_) CloseDialog();
    else DismissInvitation();
  } else if (input.IsKeyPressed(kMouseLeft)) {
    const float x = static_cast<float>(input.cursorX), y = static_cast<float>(input.cursorY);
    // The loop runs over its own list of buttons, so Press may change the friends or invitations
    // without invalidating `button`.
    for (const Button& button : Buttons())
      if (Inside(button, x, y)) {
        Press(button);
        // Stops after the first hit, even on a disabled button, because the remaining rectangles
        // may describe a panel that the press has just changed.
        break;
      }
  }
  // The screens beneath see none of this frame's input: the overlay covers them.
  input.blocked = 1;
}

// Draws from back to front: the dimmed screen, the panel, the title, the rows and then the
// buttons. If a font fails to load, its texts are left out and the rectangles are still drawn.
void PlatformOverlay::Render() {
  if (!IsOpen()) return;
  AppRenderer& r = GetAppRenderer();
  // Loaded while shown only: the font manager keeps them, and a root that goes takes them along.
  const StrongRef<Object> font_ = AdoptRef(r.LoadFont(kFont)), titleFont_ = AdoptRef(r.LoadFont(kTitleFont));
  const Panel p = Layout();
  const float s = p.scale, pad = kPadding * s;
  r.SetRenderMode(1);
  r.UnbindTexture();
  r.FillScreen(false, 0, kDim);
  r.DrawRect(p.left, p.top, p.right, p.bottom, kPanel);
  if (titleFont_)
    r.DrawTextInRect(titleFont_.Get(), p.left + pad, p.top + pad, p.right - pad, p.top + pad + kTitleHeight * s, 0,
                     TEXT_CENTER | TEXT_VCENTER | TEXT_CLIP, TextMarkup::Escape(Title()), kTitleColour, 1.0f);
  const float rowsTop = p.top + pad + kTitleHeight * s;
  const std::vector<std::string> lines = Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    // The backing is 4 units shorter than the row step, which leaves a gap between neighbouring
    // rows.
    const float top = rowsTop + static_cast<float>(i) * kRowHeight * s, bottom = top + (kRowHeight - 4) * s;
    r.UnbindTexture();  // the last glyphs leave their texture bound
    if (dialogOpen_ && !friends_.empty()) r.DrawRect(p.left + pad, top, p.right - pad, bottom, kRowColour);
    // A friend's name leaves room for its button; a lone line is centred.
    const bool row = dialogOpen_ && !friends_.empty();
    // With scale 1 and the panel's right edge at 940, a friend's name is clipped at 940 - 24 - 148
    // = 768, short of the button that starts at 780. Names are escaped so that characters in them
    // are not taken for markup.
    if (font_)
      r.DrawTextInRect(font_.Get(), p.left + pad + 12 * s, top,
                       p.right - pad - (row ? kInviteWidth + 18 : 12) * s, bottom, 0,
                       (row ? 0u : static_cast<uint32_t>(TEXT_CENTER)) | TEXT_VCENTER | TEXT_CLIP,
                       TextMarkup::Escape(lines[i]), kLabel, 1.0f);
  }
  // Drawn after the rows, because the Invite buttons lie on top of the row backings. The labels
  // are fixed texts from Buttons and need no escaping.
  for (const Button& b : Buttons()) {
    r.UnbindTexture();
    r.DrawRect(b.left, b.top, b.right, b.bottom, b.enabled ? kButtonColour : kDisabledColour);
    if (font_)
      r.DrawTextInRect(font_.Get(), b.left, b.top, b.right, b.bottom, 0, TEXT_CENTER | TEXT_VCENTER, b.label,
                       b.enabled ? kLabel : kDisabledLabel, 1.0f);
  }
}

// Forgets everything, pending invitations included, and unlike CloseDialog does not tell Steam
// that the overlay closed.
void PlatformOverlay::Reset() {
  dialogOpen_ = false;
  lobby_ = Steam::CSteamID();
  friends_.clear();
  invitations_.clear();
}

}  // namespace Vyr
