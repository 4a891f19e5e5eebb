// Invitations from the command line, the platform and the launcher menu, and the boxes they lead to.
#include "game/screens/coop_screens/friend_invite_listener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/online/steam_api.h"
#include "engine/online/steam_game_invite_event_param.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/platform_features.h"
#include "game/rules/battle/battle_controller_single.h"
#include "game/screens/battle_gui/battle/battle_runner.h"
#include "launcher/app/app.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "tests/launcher/app/startup_fixture.h"
#include "tests/support/steam_standin.h"

namespace {

using Vyr::StrongRef;

// Puts an application under the root and a new listener beside it. The tests drive the listener by
// direct calls or by events and judge it by its pending lobby, the log and the boxes among the
// application's layers. app is a plain pointer handed to the root, while listener is a counted
// reference that several tests replace midway.
class FriendInviteTest : public StartupTest::StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    listener = new DskFriendInviteListener("Friend Invite Listener");
  }
  void TearDown() override {
    // The listener is let go before the base fixture takes down what it set up, so it never
    // outlives the root it was made under.
    listener.Reset();
    StartupFixture::TearDown();
  }

  // The boxes the application shows, oldest first.
  std::vector<DskMessageBox*> Boxes() {
    // The layers can hold objects of other types. Cast gives null for those and they are skipped,
    // so a difference in size between two calls counts boxes only.
    std::vector<Vyr::Object*> members;
    app->EnumObjects(Vyr::App::ACTIVE_LAYERS, members);
    std::vector<DskMessageBox*> boxes;
    for (Vyr::Object* member : members)
      if (auto* box = Vyr::Cast<DskMessageBox>(member)) boxes.push_back(box);
    return boxes;
  }
  // The box shown since the previous call, or null.
  DskMessageBox* LastBox() {
    // Boxes met for the first time go into seen_, and the last new one wins, so after two new
    // boxes the younger is returned. With nothing new the remembered last_ comes back again, and
    // null is returned only before the first box. A test that must prove a box is new therefore
    // compares Boxes().size() or the pointer.
    DskMessageBox* fresh = nullptr;
    for (DskMessageBox* box : Boxes())
      if (seen_.insert(box).second) fresh = box;
    if (fresh) last_ = fresh;
    return last_;
  }
  // What a box answers its listener.
  int Answer(Vyr::Object* box, bool accepted) {
    // The event goes straight to the listener with the box as its sender, past the box's own
    // buttons. That lets a test send an answer from a box the listener never opened.
    Vyr::Event event(accepted ? &DskMessageBoxAcceptedEvent : &DskMessageBoxCancelledEvent, 0, box);
    return listener->ProcessEvent(&event);
  }
  static std::string Title(DskMessageBox* box) { return box->GetLabel(); }
  static std::string Text(DskMessageBox* box) { return box->GetDescription()->GetLabel(); }
  // Feeds the root's string table from memory. Tests that do not call this compare labels with the
  // string keys themselves.
  static void LoadStrings(const std::string& text) {
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    file->Bytes().assign(text.begin(), text.end());
    Vyr::Root::Get()->GetStringTable().Load(file.Get());
  }

  OrvApp* app = nullptr;
  StrongRef<DskFriendInviteListener> listener;

 private:
  std::set<Vyr::Object*> seen_;
  DskMessageBox* last_ = nullptr;
};

TEST(FriendInviteText, OnlyALeadingLobbyNumberOfThisBackendIsFollowed) {
  // Digits are read from the very first character up to the first other one, so "42abc" gives 42.
  // Unlike strtoull, the parser refuses a leading space or sign. "42VYR_EPIC" gives nothing
  // although it starts with 42, so the mark of the other backend outweighs a readable number.
  // 18446744073709551615 is the largest 64-bit value and still accepted; one more is refused.
  const struct {
    const char* text;
    std::optional<uint64_t> lobby;
  } cases[] = {
      {"109775241021", 109775241021ull},
      {"42 trailing words", 42},
      {"42abc", 42},
      {"18446744073709551615", 18446744073709551615ull},
      {"18446744073709551616", std::nullopt},  // beyond 64 bits: refused, not clamped
      {"0", std::nullopt},                     // no lobby at all
      {"", std::nullopt},
      {"abc42", std::nullopt},
      {" 42", std::nullopt},
      {"-42", std::nullopt},
      {"+42", std::nullopt},
      {"42VYR_EPIC", std::nullopt},
      {"VYR_EPIC:abc", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DskFriendInviteListener::ParseInviteLobby(c.text), c.lobby) << c.text;
}

TEST_F(FriendInviteTest, TheClassRegistersWithBothFactories) {
  Vyr::CppClass* cls = DskFriendInviteListener::StaticClass();
  EXPECT_EQ(cls->GetName(), "DskFriendInviteListener");
  EXPECT_TRUE(cls->IsKindOf(Vyr::Object::StaticClass()));
  // NoPeerId is what the listener holds while no lobby is pending. The tests below compare with it
  // to show that an invitation was refused.
  EXPECT_EQ(listener->GetPendingLobby(), Vyr::NoPeerId());
  EXPECT_EQ(listener->Update(0.016f), 1);
}

TEST_F(FriendInviteTest, StartupArgumentsAreFollowedOnceAndMalformedOnesIgnored) {
  // followed stands for three effects together: the consumed flag, the log line and the pending
  // lobby. otherBackendBox expects a box although nothing is followed, so the VYR_EPIC row leaves
  // the flag false.
  const struct {
    std::vector<std::string> args;
    bool followed;
    bool otherBackendBox;
  } cases[] = {
      {{"-windowed", "+connect_lobby", "109775241021"}, true, false},
      {{"+connect_lobby"}, false, false},  // no value after it
      {{"+connect_lobby", "not-a-lobby"}, false, false},
      {{"+connect_lobby", "0"}, false, false},
      {{"+connect_lobby", "VYR_EPIC:room"}, false, true},
      {{"-windowed"}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    // The flag lives on the application and outlasts the listener. The first case sets it, so
    // without this reset the later cases would be held back by the flag and their refusals would
    // prove nothing about their arguments.
    app->startupInviteConsumed = false;
    listener = new DskFriendInviteListener("Friend Invite Listener");
    // Boxes of earlier cases are marked as seen and counted before the call, so only what
    // CheckStartupInvite adds is judged.
    LastBox();
    const size_t boxesBefore = Boxes().size();
    log->Clear();
    listener->CheckStartupInvite(c.args);
    EXPECT_EQ(app->startupInviteConsumed, c.followed);
    EXPECT_EQ(log->Contains("DskFriendInviteListener::OnFriendInvite => 109775241021"), c.followed);
    EXPECT_EQ(listener->GetPendingLobby(), c.followed ? Vyr::VariantId(uint64_t{109775241021}) : Vyr::NoPeerId());
    const bool boxShown = Boxes().size() > boxesBefore;
    // A followed number ends in a box too: no lookup service is there, so the join fails and is
    // reported to the player.
    EXPECT_EQ(boxShown, c.followed || c.otherBackendBox);
    if (c.otherBackendBox) { EXPECT_EQ(LastBox()->GetLabel(), "different_backend_invite_title"); }
  }

  // Once handled, the start-up invitation is not followed again in this application run.
  app->startupInviteConsumed = true;
  // A new listener has no pending lobby, so only the flag on the application can hold 77 back.
  listener = new DskFriendInviteListener("Friend Invite Listener");
  listener->CheckStartupInvite({"+connect_lobby", "77"});
  EXPECT_EQ(listener->GetPendingLobby(), Vyr::NoPeerId());
}

TEST_F(FriendInviteTest, AKeptInvitationIsTakenOnlyWhenItNamesALobby) {
  // CheckPendingInvite works on the caller's own string. It takes the text out only for the row
  // that is followed; text it cannot follow stays, even when a box has explained why.
  const struct {
    const char* text;
    const char* left;
    bool followed;
    bool otherBackendBox;
  } cases[] = {
      {"555", "", true, false},
      {"VYR_EPIC:lobby", "VYR_EPIC:lobby", false, true},  // explained and left in place
      {"lobby please", "lobby please", false, false},
      {"", "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    listener = new DskFriendInviteListener("Friend Invite Listener");
    LastBox();
    const size_t boxesBefore = Boxes().size();
    std::string pending = c.text;
    listener->CheckPendingInvite(pending);
    EXPECT_EQ(pending, c.left);
    EXPECT_EQ(listener->GetPendingLobby(), c.followed ? Vyr::VariantId(uint64_t{555}) : Vyr::NoPeerId());
    EXPECT_EQ(Boxes().size() > boxesBefore, c.followed || c.otherBackendBox);
  }
}

TEST_F(FriendInviteTest, PlatformInvitesArriveThroughTheSteamObject) {
  VyrTest::SteamStandInScope steam;
  auto* api = new Vyr::VyrSteamAPI;
  ASSERT_TRUE(api->Init());
  listener = new DskFriendInviteListener("Friend Invite Listener");

  // The lobby number must arrive whole. Cut to 32 bits, 0x0186000000000099 would become 0x99 and
  // the comparison below would fail.
  Steam::SimulateLobbyInvite(Steam::CSteamID(0x0186000000000099ull), Steam::CSteamID::FromAccount(7));
  api->Update(0.016f);
  EXPECT_EQ(listener->GetPendingLobby(), Vyr::VariantId(uint64_t{0x0186000000000099ull}));
  EXPECT_EQ(Title(LastBox()), "lobby_invite_accepted_title");

  // A rich-presence invitation belongs to the other backend: its text is never used.
  LastBox();
  const size_t boxes = Boxes().size();
  // The text holds a number that would be followed as a start-up argument. The pending lobby has
  // to stay the earlier one, which shows that 12345 was not read from it.
  Steam::SimulateRichPresenceInvite(Steam::CSteamID::FromAccount(8), "+connect_lobby 12345");
  api->Update(0.016f);
  ASSERT_EQ(Boxes().size(), boxes + 1);
  EXPECT_EQ(LastBox()->GetLabel(), "different_backend_invite_title");
  EXPECT_EQ(listener->GetPendingLobby(), Vyr::VariantId(uint64_t{0x0186000000000099ull}));

  // An invite naming no lobby, or carrying no parameter, is refused.
  for (Vyr::Object* param : {static_cast<Vyr::Object*>(new Vyr::VyrSteamGameInviteEventParam(7, 0)),
                             static_cast<Vyr::Object*>(nullptr)}) {
    StrongRef<Vyr::Object> held(param);
    Vyr::Event invite(&Vyr::VyrSteamGameInviteEvent, 1, param);
    // Zero is also what an accepted box answer returns in these tests, so the return value alone
    // does not show a refusal. The unchanged pending lobby does.
    EXPECT_EQ(listener->ProcessEvent(&invite), 0);
    EXPECT_EQ(listener->GetPendingLobby(), Vyr::VariantId(uint64_t{0x0186000000000099ull}));
  }
  delete Vyr::VyrExtPlatformFeaturesAPI::Instance();
}

TEST_F(FriendInviteTest, WithoutALookupServiceTheInviteFailsWithAClearLine) {
  // Outside a battle the invitation goes directly to the lookup. None is available, so the call
  // has already failed and shown its box when it returns.
  listener->OnFriendInvite(Vyr::VariantId(uint64_t{900}));
  EXPECT_TRUE(log->Contains("DskFriendInviteListener::OnFriendInvite => 900"));
  EXPECT_TRUE(log->Contains("no lobby lookup available, lobby 900 cannot be joined"));
  EXPECT_FALSE(listener->IsLookupRunning());
  DskMessageBox* box = LastBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Title(box), "lobby_invite_accepted_title");
  EXPECT_EQ(Text(box), "join_error_no_lobby");
  EXPECT_TRUE(box->IsShown(box->GetAcceptButton()));
  EXPECT_FALSE(box->IsShown(box->GetCancelButton())) << "the failed lookup offers only the confirm button";
  EXPECT_EQ(listener->GetMessageBox(), box);

  // Answers of boxes that are not the listener's own change nothing.
  StrongRef<DskMessageBox> stranger(new DskMessageBox("other"));
  // The same box in GetMessageBox afterwards shows that the listener compares the sender with its
  // own box before it acts on an answer.
  EXPECT_EQ(Answer(stranger.Get(), false), 0);
  EXPECT_EQ(listener->GetMessageBox(), box);
}

TEST_F(FriendInviteTest, DuringABattleThePlayerIsAskedToLeaveFirst) {
  // A runner with a controller among the application's objects is enough to count as a battle; no
  // turn has to be played. The lookup then waits for the player's answer.
  StrongRef<DskBattleControllerSingle> battle(new DskBattleControllerSingle("Battle Controller"));
  StrongRef<DskBattleRunner> runner(new DskBattleRunner());
  runner->SetController(battle.Get());
  app->InsertObject(runner.Get());
  listener->OnFriendInvite(Vyr::VariantId(uint64_t{321}));
  EXPECT_FALSE(listener->IsLookupRunning());
  DskMessageBox* ask = LastBox();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(Title(ask), "lobby_invite_accepted_title");
  EXPECT_EQ(Text(ask), "lobby_invite_accepted_desc");
  EXPECT_TRUE(ask->IsShown(ask->GetAcceptButton()));
  EXPECT_TRUE(ask->IsShown(ask->GetCancelButton()));
  EXPECT_EQ(ask->GetAcceptButton()->GetLabel(), "comp_retire_confirm_yes");
  EXPECT_EQ(ask->GetCancelButton()->GetLabel(), "comp_retire_confirm_no");

  // Cancelling keeps the player in the battle; the pending lobby stays but nothing uses it.
  EXPECT_EQ(Answer(ask, false), 0);
  EXPECT_FALSE(listener->IsLookupRunning());
  EXPECT_EQ(listener->GetPendingLobby(), Vyr::VariantId(uint64_t{321}));

  // Asked again and confirmed: the lobby is looked up (here without a lookup service, so it fails).
  listener->OnFriendInvite(Vyr::VariantId(uint64_t{322}));
  DskMessageBox* again = LastBox();
  // Accepting starts the lookup, which fails at once. Its error box takes the place of the
  // question as the listener's box, and the listener stops observing the question.
  EXPECT_EQ(Answer(again, true), 0);
  EXPECT_NE(LastBox(), again);
  EXPECT_EQ(Title(LastBox()), "lobby_invite_accepted_title");
  EXPECT_EQ(listener->GetMessageBox(), LastBox());
  EXPECT_EQ(again->ObserverCount(), 0u) << "an answered box is heard no more";
}

TEST_F(FriendInviteTest, TheOtherBackendsBoxNamesBothBackendsInOrder) {
  // The doubled backslashes put the marks \1 and \2 into the table. \1 is filled with the backend
  // the invitation came through and \2 with the one this build uses, so 'e' gives Steam then EOS
  // and 'f' the reverse.
  LoadStrings("different_backend_invite_desc = \"Sent through \\1, this build speaks \\2\"\n");
  const struct {
    char code;
    const char* text;
  } cases[] = {{'e', "Sent through Steam, this build speaks EOS"}, {'f', "Sent through EOS, this build speaks Steam"}};
  for (const auto& c : cases) {
    listener->OnDifferentBackendInvite(c.code);
    DskMessageBox* box = LastBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLabel(), "different_backend_invite_title");
    EXPECT_EQ(Text(box), c.text);
    EXPECT_TRUE(box->IsShown(box->GetAcceptButton()));
    EXPECT_EQ(box->GetAcceptButton()->GetLabel(), "wnd_btn_confirm");
    EXPECT_FALSE(box->IsShown(box->GetCancelButton()));
    EXPECT_EQ(box->ObserverCount(), 0u) << "the listener does not observe this box";
  }
  LastBox();
  const size_t boxes = Boxes().size();
  // A code other than 'e' and 'f' is logged and nothing more. The unchanged count shows that no
  // box appears.
  listener->OnDifferentBackendInvite('x');
  EXPECT_TRUE(log->Contains("DskFriendInviteListener::OnDifferentBackendInvite -> Unexpected backend type"));
  EXPECT_EQ(Boxes().size(), boxes);
}

}  // namespace
