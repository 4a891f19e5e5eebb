// What the co-op screens show for the newcomer questions and the endless draft of the way into the dungeon: a
// question is a frame over the screens that names its newcomer, goes dark once they left and answers its ticket with
// its buttons until its closed notice takes it away; a draft the party did not settle shows the battle's error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/battle_gui/battle/battle_error_frame.h"
#include "game/rules/coop_net/lobby_dungeon_join_controller.h"
#include "game/rules/coop_net/multiplayer_dungeon_transition_controller.h"
#include "game/screens/coop_screens/dungeon_join_frame.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/coop_screens/dungeon_join_frame.h"
#include "game/screens/coop_screens/lobby_dungeon_join_frame.h"
#include "launcher/app/app.h"
#include "tests/support/fresh_root.h"

namespace {

// Holds only the common screen. The tests send notices as the rules do and then look at which
// windows stand over the screens, so nothing here makes a frame directly.
class DungeonWindowsTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    // Must exist before the first notice, because the newcomer frames and the error frame are
    // looked for in its layer.
    common = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
  }
  void TearDown() override {
    // Lets go of the common screen, and the windows it holds, before the root is taken down.
    common = nullptr;
    FreshRootTest::TearDown();
  }
  // The windows of the class over the screens.
  template <class T>
  std::vector<T*> Shown() const {
    // Collects the windows of one class, and leaves the others out, so tests can check their
    // number as well as their identity. The pointers are borrowed: a test that looks at a window
    // after its closing keeps its own reference.
    std::vector<Vyr::Object*> objects;
    common->EnumObjects(DskGameCommonGUI::GUI_ELEMENTS, objects);
    std::vector<T*> out;
    for (Vyr::Object* object : objects)
      if (auto* window = Vyr::Cast<T>(object)) out.push_back(window);
    return out;
  }
  static void Click(DskLobbyDungeonJoinFrame* frame, int32_t id) {
    // The event goes to the frame itself and not through its button, so a disabled button does not
    // stop it; what the frame does with the id is what is tested.
    Vyr::Event click(&Vyr::GUIEventActivated, id, nullptr);
    frame->ProcessEvent(&click);
  }
  // Makes a remote hero with a name built from its number: Newcomer(21) is called "player 21". The
  // caller must keep the returned reference for as long as it uses the hero.
  static Vyr::StrongRef<DskCharacterInstanceMultiRemote> Newcomer(uint64_t player) {
    Vyr::StrongRef<DskCharacterInstanceMultiRemote> hero(
        DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(player)));
    hero->SetUsername("player " + std::to_string(player));
    return hero;
  }

  Vyr::StrongRef<DskGameCommonGUI> common;
};

TEST_F(DungeonWindowsTest, AQuestionIsOneFrameOverTheScreensThatAnswersItsTicketUntilItIsClosed) {
  DskQuestion<DskDungeonJoinAnswer> question;
  std::vector<bool> answers;
  const DskNoticeTicket ticket = question.Open([&](const DskDungeonJoinAnswer& a) { answers.push_back(a.letIn); });
  auto first = Newcomer(21), second = Newcomer(22);
  GetDskRulesNotices().DungeonJoin(DskDungeonJoinNotice{ticket, first.Get(), false});
  ASSERT_EQ(Shown<DskLobbyDungeonJoinFrame>().size(), 1u);
  // Holds the frame past its closing, so its parents can still be counted at the end.
  Vyr::StrongRef<DskLobbyDungeonJoinFrame> frame(Shown<DskLobbyDungeonJoinFrame>()[0]);
  EXPECT_EQ(frame->GetName(), "Dungeon Join");
  EXPECT_EQ(frame->GetJoiner(), first.Get());
  EXPECT_TRUE(frame->GetAcceptButton()->IsEnabled());
  Click(frame.Get(), DskLobbyDungeonJoinFrame::kDismissId);
  Click(frame.Get(), DskLobbyDungeonJoinFrame::kAcceptId);
  // Dismiss and then accept both arrive: an answer alone neither closes the question nor takes the
  // frame away. That is left to the closed notice.
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));

  // The newcomer left: the same frame, its accept button dark and silent; the next newcomer lights it again.
  GetDskRulesNotices().DungeonJoin(DskDungeonJoinNotice{ticket, first.Get(), true});
  // Comparing the whole list says two things at once: there is still exactly one frame, and it is
  // the one made before, refilled and not replaced.
  ASSERT_EQ(Shown<DskLobbyDungeonJoinFrame>(), std::vector<DskLobbyDungeonJoinFrame*>{frame.Get()});
  EXPECT_TRUE(frame->HasJoinerLeft());
  EXPECT_FALSE(frame->GetAcceptButton()->IsEnabled());
  Click(frame.Get(), DskLobbyDungeonJoinFrame::kAcceptId);
  // The click reached the frame past its disabled button, so the count staying at 2 shows that the
  // frame itself refuses to accept someone who has left.
  EXPECT_EQ(answers.size(), 2u);
  GetDskRulesNotices().DungeonJoin(DskDungeonJoinNotice{ticket, second.Get(), false});
  ASSERT_EQ(Shown<DskLobbyDungeonJoinFrame>(), std::vector<DskLobbyDungeonJoinFrame*>{frame.Get()});
  EXPECT_EQ(frame->GetJoiner(), second.Get());
  EXPECT_FALSE(frame->HasJoinerLeft());
  EXPECT_TRUE(frame->GetAcceptButton()->IsEnabled());

  // Another ticket's closing leaves it; its own takes it away.
  GetDskRulesNotices().DungeonJoinClosed(DskDungeonJoinClosedNotice{ticket + 1});
  EXPECT_EQ(Shown<DskLobbyDungeonJoinFrame>().size(), 1u);
  GetDskRulesNotices().DungeonJoinClosed(DskDungeonJoinClosedNotice{ticket});
  EXPECT_TRUE(Shown<DskLobbyDungeonJoinFrame>().empty());
  // Gone from the layer and held by no other parent; only the test's reference keeps it.
  EXPECT_EQ(frame->GetParentCount(), 0u);
}

// The rules close the question as it is answered: the frame goes while its own button runs.
TEST_F(DungeonWindowsTest, AnAnswerThatClosesTheQuestionTakesItsFrameAway) {
  // Each pass has its own question and newcomer, so accept and dismiss are tested apart and
  // SCOPED_TRACE tells which one failed.
  for (const int32_t button : {DskLobbyDungeonJoinFrame::kAcceptId, DskLobbyDungeonJoinFrame::kDismissId}) {
    SCOPED_TRACE(button);
    DskQuestion<DskDungeonJoinAnswer> question;
    question.Open([&](const DskDungeonJoinAnswer&) {
      // The ticket is read before Close, so the notice that follows carries the ticket under which
      // the frame was opened.
      const DskNoticeTicket closing = question.Ticket();
      question.Close();
      GetDskRulesNotices().DungeonJoinClosed(DskDungeonJoinClosedNotice{closing});
    });
    auto newcomer = Newcomer(21);
    GetDskRulesNotices().DungeonJoin(DskDungeonJoinNotice{question.Ticket(), newcomer.Get(), false});
    ASSERT_EQ(Shown<DskLobbyDungeonJoinFrame>().size(), 1u);
    // A bare pointer on purpose is enough here: it is used for the click and not afterwards, when
    // the frame may already be destroyed.
    DskLobbyDungeonJoinFrame* frame = Shown<DskLobbyDungeonJoinFrame>()[0];
    // The click runs through the frame's handler into the answer, which closes the question and
    // sends the notice that removes the frame, and only then returns into that handler. The frame
    // has to survive its own removal until it is done.
    Click(frame, button);
    EXPECT_TRUE(Shown<DskLobbyDungeonJoinFrame>().empty());
  }
}

TEST_F(DungeonWindowsTest, APeerTakenToThePartyIsToldTheServerLetANewcomerIn) {
  // This message goes into the app's active layers and not over the common screen, so the test
  // needs an app in the root.
  Vyr::StrongRef<OrvApp> app(new OrvApp("Duskvane"));
  root->InsertObject(app.Get());
  GetDskRulesNotices().DungeonJoinTakenToParty(DskDungeonJoinTakenToPartyNotice{});
  std::vector<Vyr::Object*> layers;
  app->EnumObjects(Vyr::App::ACTIVE_LAYERS, layers);
  // Stays null if no layer is a message box, which the assertion below turns into a clean stop
  // before the labels are read.
  DskMessageBox* box = nullptr;
  for (Vyr::Object* layer : layers)
    if (auto* found = Vyr::Cast<DskMessageBox>(layer)) box = found;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetLabel(), "player_joined_not_owner_title");
  EXPECT_EQ(box->GetDescription()->GetLabel(), "player_joined_not_owner_desc");
  app->RemoveAllGroups(true);
  root->RemoveObject(app.Get());
}

TEST_F(DungeonWindowsTest, AnUnsettledDraftShowsItsErrorOverTheScreens) {
  // Checked first, so that the one frame found after the notice can only come from it.
  EXPECT_TRUE(Shown<DskBattleErrorFrame>().empty());
  GetDskRulesNotices().DungeonDraftUnsettled(DskDungeonDraftUnsettledNotice{217});
  ASSERT_EQ(Shown<DskBattleErrorFrame>().size(), 1u);
  EXPECT_EQ(Shown<DskBattleErrorFrame>()[0]->GetName(), "Error");
  // The notice's number ends up in the text key: 217 gives battle_error_217. It is searched for
  // within the label, so text around it does not matter.
  EXPECT_NE(Shown<DskBattleErrorFrame>()[0]->GetLabel()->GetLabel().find("battle_error_217"), std::string::npos);
}

}  // namespace
