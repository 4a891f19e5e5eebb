// The overlay we draw for the platform: the invite dialog lists the friends and invites the one clicked, the
// invitation reaches the friend's overlay, and following it tells the friend's game to join; what it draws at both
// screen sizes, and that the screens beneath it get none of the input it takes.
#include "engine/online/platform_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app_hooks.h"
#include "engine/storage/input_state.h"
#include "tests/support/fresh_root.h"
#include "tests/support/stand_in_users.h"

namespace {

using Vyr::PlatformOverlay;
using Button = PlatformOverlay::Button;

// Draws nothing and records the texts and rectangles it is given, so tests can check a frame. The
// lists grow until Drawn clears them.
class OverlayRenderer : public Vyr::AppRenderer {
 public:
  struct Rect {
    float left, top, right, bottom;
  };
  Vyr::Object* LoadFont(const std::string& name) override {
    auto* font = new Vyr::Object(name);
    // Takes a reference on behalf of the caller, as no StrongRef holds the new font here.
    font->AddRef();
    return font;
  }
  void DrawTextInRect(Vyr::Object*, float, float, float, float, float, uint32_t, const std::string& text, uint32_t,
                      float) override {
    texts.push_back(text);
  }
  void DrawRect(float l, float t, float r, float b, uint32_t) override { rects.push_back({l, t, r, b}); }
  std::vector<std::string> texts;
  std::vector<Rect> rects;
};

// What the game hears from its client when the overlay acts for the user.
struct OverlayWatcher {
  // The lists are declared before the callbacks, so they exist before the first event can arrive
  // and outlive the registrations.
  std::vector<Steam::GameLobbyJoinRequested_t> joins;
  std::vector<bool> overlayActive;
  void OnJoin(Steam::GameLobbyJoinRequested_t* d) { joins.push_back(*d); }
  void OnOverlay(Steam::GameOverlayActivated_t* d) { overlayActive.push_back(d->m_bActive != 0); }
  // Registers with the client current at construction, so a watcher has to be built inside the
  // scope of the user it listens for.
  Steam::CCallback<OverlayWatcher, Steam::GameLobbyJoinRequested_t> joinCb{this, &OverlayWatcher::OnJoin};
  Steam::CCallback<OverlayWatcher, Steam::GameOverlayActivated_t> overlayCb{this, &OverlayWatcher::OnOverlay};
};

// Adds an engine root and the recording renderer to the lobby users. The tests own their overlays
// and bind them to users through AddWithOverlay; all users share the root's one input state.
class PlatformOverlayTest : public VyrTest::LobbyUsers {
 protected:
  void SetUp() override {
    LobbyUsers::SetUp();
    scope_.emplace();
    Vyr::SetAppRenderer(&renderer);
    Screen(1280, 720);
  }
  void TearDown() override {
    for (User* user : bound_) {
      // The overlays were locals of the test body and are gone by now, while the clients still
      // hold pointers to them. Each is unbound under its own client's scope, before the base class
      // takes the users down.
      Steam::ClientScope scope(*user->client);
      Steam::SetOverlay(nullptr);
    }
    Vyr::SetAppRenderer(nullptr);
    scope_.reset();
    LobbyUsers::TearDown();
  }
  void Screen(int w, int h) {
    Vyr::GraphicsSettings display;
    // The design size equals the real size, so positions in the overlay compare directly with
    // screen pixels.
    display.width = display.designWidth = w;
    display.height = display.designHeight = h;
    ASSERT_TRUE(scope_->root->VyrInit(display));
  }
  User& AddWithOverlay(PlatformOverlay& overlay, const char* persona) {
    User& user = Add();
    Steam::ClientScope scope(*user.client);
    // The persona and the overlay belong to the current client, hence the scope opened just above.
    Steam::StandIn().persona = persona;
    Steam::SetOverlay(&overlay);
    // Kept for TearDown. Both this pointer and the returned reference rely on users staying where
    // they are as more are added.
    bound_.push_back(&user);
    return user;
  }
  // Friendship is entered on both sides, each with the other's name; without a known name the
  // overlay shows just the account number.
  static void BeFriends(User& a, const char* aName, User& b, const char* bName) {
    a.client->State().friends.insert(b.client->Account());
    a.client->State().knownPersonas[b.client->Account()] = bName;
    b.client->State().friends.insert(a.client->Account());
    b.client->State().knownPersonas[a.client->Account()] = aName;
  }
  // One frame of the user's overlay with the left button pressed over `button`, or Escape; the edges cleared after.
  void Press(User& user, PlatformOverlay& overlay, const std::optional<Button>& button) {
    Vyr::InputState& input = scope_->root->GetInputState();
    input.blocked = 0;
    if (button) {
      // Aims at the middle of the button, so the press does not depend on how its edges are
      // treated.
      input.cursorX = static_cast<int32_t>((button->left + button->right) / 2);
      input.cursorY = static_cast<int32_t>((button->top + button->bottom) / 2);
      input.keys[1] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    } else {
      input.keys[0x1B] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    }
    {
      Steam::ClientScope scope(*user.client);
      overlay.Update();
    }
    // Saved before the reset below, since tests ask afterwards whether the overlay kept the input
    // from the screens beneath.
    blockedAfterPress = input.blocked != 0;
    input.keys[1] = input.keys[0x1B] = 0;
    input.blocked = 0;
  }
  // Returns a copy, which stays usable when the next Update or Render changes the overlay's
  // buttons. A missing button is recorded as a failure and the test goes on with an empty one.
  static Button Find(const PlatformOverlay& overlay, Button::Kind kind) {
    for (const Button& b : overlay.Buttons())
      if (b.kind == kind) return b;
    ADD_FAILURE() << "no button of kind " << kind;
    return Button{};
  }
  std::vector<std::string> Drawn(PlatformOverlay& overlay) {
    // Cleared first, so the result holds this one frame only.
    renderer.texts.clear();
    renderer.rects.clear();
    overlay.Render();
    return renderer.texts;
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    // Compares whole texts: "Invite" is not found in "Invite friends to your game".
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  OverlayRenderer renderer;
  bool blockedAfterPress = false;
  // Optional, so that the root is created after the base SetUp and removed before the base
  // TearDown.
  std::optional<VyrTest::FreshRootScope> scope_;
  std::vector<User*> bound_;
};

TEST_F(PlatformOverlayTest, TheInviteDialogListsTheFriendsAndItsClickReachesTheFriendsOverlayWhoseJoinTellsItsGame) {
  PlatformOverlay annsOverlay, beasOverlay;
  User& ann = AddWithOverlay(annsOverlay, "Ann");
  User& bea = AddWithOverlay(beasOverlay, "Bea");
  BeFriends(ann, "Ann", bea, "Bea");
  // Filled in later, because each watcher has to be constructed under its own user's scope.
  std::optional<OverlayWatcher> annHears, beaHears;
  {
    Steam::ClientScope scope(*ann.client);
    annHears.emplace();
  }
  {
    Steam::ClientScope scope(*bea.client);
    beaHears.emplace();
  }
  const Steam::CSteamID lobby = Create(ann, 3);
  ASSERT_TRUE(lobby.IsValid());

  {
    Steam::ClientScope scope(*ann.client);
    Steam::SteamFriends()->ActivateGameOverlayInviteDialog(lobby);
  }
  // The dialog is open as soon as the call returns, with no callbacks pumped in between.
  ASSERT_TRUE(annsOverlay.IsInviteDialogOpen());
  EXPECT_EQ(annsOverlay.DialogLobby(), lobby);
  ASSERT_EQ(annsOverlay.Friends().size(), 1u);
  const std::string beaName = "Bea (account " + std::to_string(bea.client->Account()) + ")";
  EXPECT_EQ(annsOverlay.Friends()[0].name, beaName);
  EXPECT_FALSE(beasOverlay.IsOpen());

  // Drawn over the dimmed screen, inside it, at both sizes.
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    // The root is set up again with the dialog still open, so the same dialog has to fit the new
    // size.
    Screen(w, h);
    const std::vector<std::string> texts = Drawn(annsOverlay);
    for (const char* text : {"Invite friends to your game", "Invite", "Close"}) EXPECT_TRUE(Has(texts, text)) << text;
    EXPECT_TRUE(Has(texts, beaName));
    ASSERT_FALSE(renderer.rects.empty());
    for (const auto& r : renderer.rects) {
      EXPECT_GE(r.left, 0);
      EXPECT_GE(r.top, 0);
      EXPECT_LE(r.right, static_cast<float>(w));
      EXPECT_LE(r.bottom, static_cast<float>(h));
    }
  }

  // A click on the friend's button invites her; the screens beneath do not see the click.
  Press(ann, annsOverlay, Find(annsOverlay, Button::INVITE));
  EXPECT_TRUE(blockedAfterPress);
  EXPECT_TRUE(annsOverlay.Friends()[0].invited);
  // Looked up again after the press: the button stays in place, but with a new label and disabled.
  const Button invited = Find(annsOverlay, Button::INVITE);
  EXPECT_EQ(invited.label, "Invited");
  EXPECT_FALSE(invited.enabled);
  // Unlike the dialog, the invitation has to travel from one client to the other, so callbacks are
  // pumped until it shows up.
  ASSERT_TRUE(PumpUntil([&] { return !beasOverlay.Invitations().empty(); }));
  EXPECT_EQ(beasOverlay.Invitations()[0].lobby, lobby);
  EXPECT_EQ(beasOverlay.Invitations()[0].from, IdOf(*ann.client));
  const std::vector<std::string> invitation = Drawn(beasOverlay);
  EXPECT_TRUE(Has(invitation, "Game invitation"));
  EXPECT_TRUE(Has(invitation, "Ann (account " + std::to_string(ann.client->Account()) + ") invites you to a game."));
  EXPECT_TRUE(Has(invitation, "Join"));
  EXPECT_TRUE(Has(invitation, "Dismiss"));

  // Ann closes her dialog; Bea follows the invitation, and her game is told to join that lobby.
  Press(ann, annsOverlay, Find(annsOverlay, Button::CLOSE));
  EXPECT_FALSE(annsOverlay.IsOpen());
  Press(bea, beasOverlay, Find(beasOverlay, Button::JOIN));
  EXPECT_FALSE(beasOverlay.IsOpen());
  // The two conditions belong to different clients, so both are awaited before the exact counts
  // are checked; Ann's second overlay event is the closing of her dialog.
  ASSERT_TRUE(PumpUntil([&] { return !beaHears->joins.empty() && annHears->overlayActive.size() == 2; }));
  EXPECT_EQ(beaHears->joins.size(), 1u);
  EXPECT_EQ(beaHears->joins[0].m_steamIDLobby, lobby);
  EXPECT_EQ(beaHears->joins[0].m_steamIDFriend, IdOf(*ann.client));
  EXPECT_EQ(annHears->overlayActive, (std::vector<bool>{true, false})) << "the dialog opened, then closed";
  EXPECT_TRUE(beaHears->overlayActive.empty()) << "an invitation is a notice, not the overlay";
  EXPECT_TRUE(annHears->joins.empty());
}

TEST_F(PlatformOverlayTest, EscapeClosesTheDialogAndDismissesAnInvitationAndWithNoFriendItSaysSo) {
  PlatformOverlay overlay;
  User& ann = AddWithOverlay(overlay, "Ann");
  const Steam::CSteamID lobby = Create(ann, 3);
  {
    Steam::ClientScope scope(*ann.client);
    Steam::SteamFriends()->ActivateGameOverlayInviteDialog(lobby);
  }
  ASSERT_TRUE(overlay.IsInviteDialogOpen());
  EXPECT_TRUE(overlay.Friends().empty());
  const std::vector<std::string> texts = Drawn(overlay);
  EXPECT_TRUE(Has(texts, "No friend of yours plays on this machine."));
  EXPECT_FALSE(Has(texts, "Invite"));
  // The friend list is empty, so even index 0 is out of range and the call reports false.
  EXPECT_FALSE(overlay.Invite(0)) << "no one to invite";
  Press(ann, overlay, std::nullopt);
  EXPECT_FALSE(overlay.IsOpen());

  // Two invitations: the same one again replaces its first showing; Escape dismisses one at a time.
  {
    Steam::ClientScope scope(*ann.client);
    overlay.ShowLobbyInvite(Steam::CSteamID(0x0186000000000042ull), Steam::CSteamID::FromAccount(7));
    overlay.ShowLobbyInvite(Steam::CSteamID(0x0186000000000043ull), Steam::CSteamID::FromAccount(8));
    overlay.ShowLobbyInvite(Steam::CSteamID(0x0186000000000042ull), Steam::CSteamID::FromAccount(7));
  }
  // Showing 42, 43 and 42 again leaves 43 and then 42, as the repeat moves to the end. The first
  // in the list is the one displayed, so account 8 is named.
  ASSERT_EQ(overlay.Invitations().size(), 2u);
  EXPECT_EQ(overlay.Lines(), (std::vector<std::string>{"account 8 invites you to a game."}))
      << "a sender of unknown name is named by its account";
  Press(ann, overlay, std::nullopt);
  // Escape took the invitation on display, from account 8, and the one from account 7 moved up.
  ASSERT_EQ(overlay.Invitations().size(), 1u);
  EXPECT_EQ(overlay.Invitations()[0].from, Steam::CSteamID::FromAccount(7));
  // A press outside every button does nothing, yet the screens beneath do not see it.
  const Button outside{Button::CLOSE, 0, 0, 0, 1, 1, "", true};
  // The middle of this one-pixel button is 0.5, which truncates to the corner (0, 0), away from
  // the real buttons.
  Press(ann, overlay, outside);
  EXPECT_TRUE(blockedAfterPress);
  EXPECT_EQ(overlay.Invitations().size(), 1u);
  Press(ann, overlay, Find(overlay, Button::DISMISS));
  EXPECT_FALSE(overlay.IsOpen());
  // Closed, the overlay takes no input.
  Press(ann, overlay, outside);
  // The very press that was swallowed while an invitation was showing now passes through.
  EXPECT_FALSE(blockedAfterPress);
}

TEST_F(PlatformOverlayTest, WithoutABoundOverlayTheDialogAndAnInvitationAreOnlyLogged) {
  // Plain Add binds no overlay, which is what sets these users apart from those of the other
  // tests.
  User& ann = Add();
  User& bea = Add();
  const Steam::CSteamID lobby = Create(ann, 3);
  {
    Steam::ClientScope scope(*ann.client);
    Steam::SteamFriends()->ActivateGameOverlayInviteDialog(lobby);
    // The request is recorded for the client even though no dialog can be shown.
    EXPECT_EQ(Steam::StandIn().inviteDialogLobbies, (std::vector<Steam::CSteamID>{lobby}));
    ASSERT_TRUE(Steam::SteamMatchmaking()->InviteUserToLobby(lobby, IdOf(*bea.client)));
  }
  EXPECT_EQ(LogLinesWith("Steam overlay: no overlay is bound to show the invite dialog"), 1u);
  // The invite still reaches Bea's own watcher. Waiting for it comes first, because the log line
  // below is written on her side as the invite arrives.
  ASSERT_TRUE(PumpUntil([&] { return !bea.watcher->invites.empty(); }));
  EXPECT_EQ(LogLinesWith("Steam overlay: no overlay is bound to show the invite to lobby " +
                         std::to_string(lobby.ConvertToUint64())), 1u);
}

}  // namespace
