// An invitation followed on two stand-in users: the invited lobby is looked up, then the co-op
// selection takes the player there; a lobby that does not answer, and a player already in a party.
#include <gtest/gtest.h>

#include "engine/gui/gui_text_widget.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/coop_screens/character_select_gui_multi.h"
#include "game/screens/coop_screens/friend_invite_listener.h"
#include "game/screens/core/lobby_connection_runner.h"
#include "game/rules/coop_net/lobby_with_id_join.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/town/town.h"
#include "launcher/app/app.h"
#include "tests/game/rules/coop_net/party_fixture.h"

namespace {

using Vyr::StrongRef;

// Two members share the fixture: the host has an open lobby and the guest owns the listener that
// gets the invitation. The app starts with an old menu in front and the town idle, so a test can
// see what the transition does to both.
class InviteJoinTest : public CoopTest::PartyFixture {
 protected:
  void SetUp() override {
    PartyFixture::SetUp();
    // Stopping here after a failed base SetUp leaves app null, which TearDown checks before using
    // it.
    if (HasFatalFailure()) return;
    app = new OrvApp("Duskvane");
    Vyr::Root::Get()->InsertObject(app);
    town = new DskTown("town");
    // The town starts in the idle group on purpose: the first test checks that joining moves it to
    // the active one.
    app->InsertObject(town.Get(), Vyr::App::IDLE_LAYERS);
    oldScreen = new Vyr::AppObject("Main menu");
    app->InsertObject(oldScreen.Get(), Vyr::App::ACTIVE_LAYERS);
    host = &AddMember("knight");
    guest = &AddMember("mage");
    Host(*host, 0, 2);
    // Read after Host, since the connection has a lobby to name only once it is hosting.
    lobbyId = host->connection->GetLobby()->GetId();
    // Made while the guest is the current user, as are the invitations and updates that follow.
    As(*guest, [&] { listener = new DskFriendInviteListener("Friend Invite Listener"); });
  }
  void TearDown() override {
    // The listener goes first, while the app, its layers and the members are all still there.
    listener.Reset();
    if (app) {
      app->RemoveAllGroups(true);
      Vyr::Root::Get()->RemoveObject(app);
    }
    oldScreen.Reset();
    town.Reset();
    PartyFixture::TearDown();
  }

  // Gives the group's members as they are at the moment of the call; later changes need a new
  // call.
  std::vector<Vyr::Object*> Layers(Vyr::VyrGroup group) {
    std::vector<Vyr::Object*> members;
    app->EnumObjects(group, members);
    return members;
  }
  template <class T>
  T* FindLayer() {
    for (Vyr::Object* layer : Layers(Vyr::App::ACTIVE_LAYERS))
      if (auto* found = Vyr::Cast<T>(layer)) return found;
    return nullptr;
  }
  static std::string Text(DskMessageBox* box) { return box->GetDescription()->GetLabel(); }
  // The guest's frames: platform callbacks, then the listener.
  bool ListenUntil(const std::function<bool()>& done, int frames = 200) {
    // The condition is tested before each frame, so nothing runs if it already holds, and it is
    // asked once more after the last frame. The default allows 200 updates of 0.05, 10 in all,
    // before giving up with false.
    for (int i = 0; i < frames && !done(); ++i) {
      Pump();
      As(*guest, [&] { listener->Update(0.05f); });
    }
    return done();
  }

  OrvApp* app = nullptr;
  StrongRef<DskTown> town;
  StrongRef<Vyr::AppObject> oldScreen;
  Member* host = nullptr;
  Member* guest = nullptr;
  Vyr::VariantId lobbyId;
  StrongRef<DskFriendInviteListener> listener;
};

TEST_F(InviteJoinTest, AnAnsweringLobbyLeadsToTheCoopSelectionJoiningIt) {
  As(*guest, [&] { listener->OnFriendInvite(lobbyId); });
  ASSERT_TRUE(listener->IsLookupRunning());
  // Held by the test because the listener lets its box go once the lookup ends, and the box's
  // observers are counted after that.
  StrongRef<DskMessageBox> box(listener->GetMessageBox());
  ASSERT_NE(box.Get(), nullptr);
  EXPECT_EQ(box->GetLabel(), "lobby_invite_accepted_title");
  EXPECT_EQ(Text(box.Get()), "lobby_invite_metadata_desc");
  // While the lookup runs there is nothing to accept yet, so cancel is the one button shown.
  EXPECT_FALSE(box->IsShown(box->GetAcceptButton()));
  EXPECT_TRUE(box->IsShown(box->GetCancelButton()));

  ASSERT_TRUE(ListenUntil([&] { return !listener->IsLookupRunning(); }));
  EXPECT_EQ(listener->GetMessageBox(), nullptr) << "the lookup's box closes";
  // The listener must also have stopped observing the box, or a late press on it would still reach
  // the listener.
  EXPECT_EQ(box->ObserverCount(), 0u);
  // The transition may be waiting in the queue or may have begun already; both mean the lobby
  // answered and the guest is on the way.
  ASSERT_TRUE(navigator->GetActiveTransition() || navigator->GetQueuedCount() > 0);

  As(*guest, [&] { RunNavigator(2.0f); });
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_CHARACTER_SELECTION_MULTI);
  // Every other screen is gone; the idle town is brought into the active layers.
  const std::vector<Vyr::Object*> active = Layers(Vyr::App::ACTIVE_LAYERS);
  EXPECT_EQ(std::count(active.begin(), active.end(), oldScreen.Get()), 0);
  EXPECT_EQ(std::count(active.begin(), active.end(), town.Get()), 1);
  const std::vector<Vyr::Object*> idle = Layers(Vyr::App::IDLE_LAYERS);
  EXPECT_EQ(std::count(idle.begin(), idle.end(), town.Get()), 0);
  auto* select = FindLayer<DskCharacterSelectGUIMulti>();
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->GetMode(), DskCharacterSelectGUIBase::COOP);
  auto* join = dynamic_cast<DskLobbyWithIDJoin*>(select->GetJoin());
  ASSERT_NE(join, nullptr);
  // The join must carry the invited lobby's id through the lookup and the change of screen, not
  // just be of the right kind.
  EXPECT_EQ(join->GetLobbyId(), lobbyId);
  EXPECT_NE(join->GetState(), DskLobbyJoin::STATE_IDLE) << "the join has started";
}

TEST_F(InviteJoinTest, ALobbyThatDoesNotAnswerIsReportedUntilTheBoxIsAnswered) {
  // None of the members hosts a lobby under this id, so its lookup has no one to answer it.
  const Vyr::VariantId missing(uint64_t{0x0186000000777777ull});
  As(*guest, [&] { listener->OnFriendInvite(missing); });
  StrongRef<DskMessageBox> box(listener->GetMessageBox());
  ASSERT_NE(box.Get(), nullptr);
  // The same box that announced the lookup now shows the error, with its buttons swapped: accept
  // instead of cancel.
  ASSERT_TRUE(ListenUntil([&] { return Text(box.Get()) == "join_error_no_lobby"; }));
  EXPECT_TRUE(box->IsShown(box->GetAcceptButton()));
  EXPECT_FALSE(box->IsShown(box->GetCancelButton()));
  EXPECT_TRUE(listener->IsLookupRunning()) << "the failed lookup waits for the box";
  EXPECT_EQ(navigator->GetQueuedCount(), 0u);

  // A second invite meanwhile replaces the pending lobby; the lookup stays the first one's.
  As(*guest, [&] { listener->OnFriendInvite(lobbyId); });
  // The listener keeps two ids: the last one invited to, and the one being looked up. Only the
  // first changes here, so the failure on display still belongs to the missing lobby.
  EXPECT_EQ(listener->GetPendingLobby(), lobbyId);
  EXPECT_EQ(listener->GetLookupLobby(), missing);

  // Answering the error ends the failed lookup and the observing of its box.
  box->Accept();
  EXPECT_FALSE(listener->IsLookupRunning());
  EXPECT_EQ(box->ObserverCount(), 0u);
}

TEST_F(InviteJoinTest, InAPartyTheConfirmedQuestionStartsALookupTheClosingBoxKeeps) {
  // The shown connection is what makes the listener see a party. It is the host's, since the guest
  // has none of its own in this test.
  DskLobbyConnectionRunner::Show(host->connection.Get());
  As(*guest, [&] { listener->OnFriendInvite(lobbyId); });
  // In a party the invitation asks first; nothing is looked up until the question is accepted.
  EXPECT_FALSE(listener->IsLookupRunning());
  DskMessageBox* ask = listener->GetMessageBox();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(Text(ask), "lobby_invite_accepted_desc");

  As(*guest, [&] { ask->Accept(); });
  ASSERT_TRUE(listener->IsLookupRunning());
  // The answered box goes (its closing sends a cancel to whoever still hears it): the lookup goes on.
  app->RemoveObject(ask, Vyr::App::ACTIVE_LAYERS);
  EXPECT_TRUE(listener->IsLookupRunning());
  EXPECT_EQ(Text(listener->GetMessageBox()), "lobby_invite_metadata_desc");

  // Cancelling the lookup's box drops the lookup.
  listener->GetMessageBox()->Cancel();
  EXPECT_FALSE(listener->IsLookupRunning());
  // Undoes Show, so the runner does not go on showing a connection that TearDown takes away.
  DskLobbyConnectionRunner::Hide(host->connection.Get());
}

TEST_F(InviteJoinTest, TheKeptInvitationIsReadFromTheApplicationAtStart) {
  // With this flag set and an empty argument passed to both checks, the text kept in the app is
  // the one thing that changes between them.
  app->startupInviteConsumed = true;
  app->SetPendingInvite("VYR_EPIC:room");
  As(*guest, [&] { listener->CheckStartupInvite({}); });
  // Text the listener does not take must be left in place, and no lookup may begin from it.
  EXPECT_EQ(app->GetPendingInvite(), "VYR_EPIC:room") << "the other backend's text stays";
  EXPECT_FALSE(listener->IsLookupRunning());

  // The id is read from the front of the text and the words after it are ignored, so the pending
  // lobby below equals lobbyId exactly.
  app->SetPendingInvite(Vyr::PeerIdToString(lobbyId) + " from a friend");
  As(*guest, [&] { listener->CheckStartupInvite({}); });
  // A text that was taken is cleared, so a later check does not follow the same invitation again.
  EXPECT_EQ(app->GetPendingInvite(), "");
  EXPECT_EQ(listener->GetPendingLobby(), lobbyId);
  EXPECT_TRUE(listener->IsLookupRunning());
}

}  // namespace
