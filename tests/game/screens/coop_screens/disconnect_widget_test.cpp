// The disconnect widget on its built frame: the rows by the players handed in, the buttons and their captions by
// the controller's state, the description by the connectivity, and the requests its buttons send; and the
// controller's windows as its notices make, place and withdraw them, answering under their tickets.
#include "game/screens/coop_screens/disconnect_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/folder_package.h"
#include "engine/storage/string_table.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/edges/rules_notices.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_battle_disconnect_frames.h"
#include "tools/content_builder/dsk_game_window_frames.h"

namespace {

using Vyr::StrongRef;
using Status = DskDisconnectPlayer::Status;

// Stands in for the controller: it observes the widget and notes each request as a word, so a test
// can compare both which requests came and in what order.
class Listener : public Vyr::Object {
 public:
  Listener() : Object("listener") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // Event kinds are told apart by the address of their global object, not by a name or number.
    if (event->kind == &DskDisconnectRetreatRequestedEvent) heard.push_back("retreat");
    if (event->kind == &DskDisconnectBattleRequestedEvent) heard.push_back("battle");
    return 0;
  }
  std::vector<std::string> heard;
};

// Builds the widget's frame content into a scratch folder and mounts it, so the widget under test
// is bound to real frame data. It also holds one local and one remote hero to fill the rows with.
class DisconnectWidgetTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    folder = VyrTest::MakeScratchFolder("disconnect_widget");
    std::string error;
    ASSERT_TRUE(Vyr::Content::BuildDskBattleDisconnectFrames(folder.string(), error)) << error;
    // The package has to be in the root before a test makes its widget, because the widget looks
    // for its frame while it is constructed.
    root->InsertObject(new Vyr::FolderPackage(folder.string()), Vyr::Root::PACKAGES);
    const std::string strings = Vyr::Content::DskBattleDisconnectTexts();
    StrongRef<Vyr::File> file(new Vyr::MemoryFile(strings.data(), static_cast<int>(strings.size()), nullptr));
    root->GetStringTable().Load(file.Get());
    local = new DskCharacterInstanceMultiLocal("local");
    local->SetUsername("Ann");
    remote = DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t{5}));
    remote->SetUsername("Bo");
  }
  void TearDown() override {
    // The heroes are let go before the base class takes down the root they were made under.
    local.Reset();
    remote.Reset();
    FreshRootTest::TearDown();
  }
  // Makes a view with one player per status, in row order. The third player is the remote hero
  // again, and heroes has three entries, so at most three statuses may be passed. Statuses are raw
  // bytes so that a test can pass a value outside the named ones.
  DskDisconnectView View(std::vector<uint8_t> statuses, bool retreat, bool battle, uint32_t connectivity = 0) {
    DskDisconnectView view;
    Vyr::Object* heroes[] = {local.Get(), remote.Get(), remote.Get()};
    // The view refers to the heroes weakly; the fixture's own references are what keep them alive
    // while a widget shows them.
    for (size_t i = 0; i < statuses.size(); ++i) view.players.push_back({Vyr::WeakRef(heroes[i]), statuses[i], 0});
    view.retreatEnabled = retreat;
    view.battleEnabled = battle;
    view.connectivity = connectivity;
    return view;
  }

  std::filesystem::path folder;
  StrongRef<DskCharacterInstanceMultiLocal> local;
  StrongRef<DskCharacterInstanceMultiRemote> remote;
};

TEST_F(DisconnectWidgetTest, TheBuiltFrameHoldsEveryBoundChild) {
  StrongRef<DskDisconnectWidget> widget(new DskDisconnectWidget("Disconnect Widget"));
  // This log text marks a child the frame data did not hold and the widget had to make itself, so
  // its absence shows that the built frame and the bound names agree.
  EXPECT_FALSE(log->Contains("-> not found, creating"));
  EXPECT_GT(widget->GetSize().x, 0.0f);
  // No view has been set yet: rows are hidden by SetView for missing players, not from the start.
  for (int row = 0; row < DskDisconnectWidget::kRows; ++row) EXPECT_TRUE(widget->IsRowShown(row));
}

// The three views go to one widget in turn, so each step also checks that the one before is fully
// undone. The third row, for example, is hidden and emptied by the first view with its two players
// and must return with the three of the second.
TEST_F(DisconnectWidgetTest, RowsAndButtonsFollowTheViewByState) {
  StrongRef<DskDisconnectWidget> widget(new DskDisconnectWidget("Disconnect Widget"));
  // Deciding (state 1), two players: the third row hidden and empty.
  widget->SetView(View({Status::DECIDING, Status::DISCONNECTED}, true, true));
  // Only the local hero's name gets the "(you)" mark; the remote one in the next row is shown by
  // its bare name.
  EXPECT_EQ(widget->GetPlayerText(0)->GetLabel(), "Ann (you)");
  EXPECT_EQ(widget->GetStatusText(0)->GetLabel(), "msgbox_battle_disconnect_deciding");
  EXPECT_EQ(widget->GetPlayerText(1)->GetLabel(), "Bo");
  EXPECT_EQ(widget->GetStatusText(1)->GetLabel(), "msgbox_battle_disconnect_disconnected");
  EXPECT_TRUE(widget->IsRowShown(1));
  EXPECT_FALSE(widget->IsRowShown(2));
  // Hiding the row is not enough; its texts are emptied too, so no old name is left in it.
  EXPECT_EQ(widget->GetPlayerText(2)->GetLabel(), "");
  EXPECT_EQ(widget->GetStatusText(2)->GetLabel(), "");
  EXPECT_TRUE(widget->GetBattleButton()->IsEnabled());
  EXPECT_EQ(widget->GetBattleButton()->GetLabel(), "msgbox_battle_disconnect_back");
  EXPECT_TRUE(widget->GetRetreatButton()->IsEnabled());
  EXPECT_EQ(widget->GetDescription()->GetLabel(), "msgbox_battle_disconnect_desc");
  // Waiting (state 2): go-on disabled and waiting, retreat still there.
  widget->SetView(View({Status::READY, Status::RECONNECTED, Status::RETREATED}, true, false, 3));
  // battleEnabled sets both the button's state and its caption: true gives "back", false gives
  // "waiting". The retreat button follows its own flag and stays enabled here.
  EXPECT_FALSE(widget->GetBattleButton()->IsEnabled());
  EXPECT_EQ(widget->GetBattleButton()->GetLabel(), "msgbox_battle_disconnect_waiting");
  EXPECT_TRUE(widget->GetRetreatButton()->IsEnabled());
  EXPECT_TRUE(widget->IsRowShown(2));
  EXPECT_EQ(widget->GetStatusText(0)->GetLabel(), "msgbox_battle_disconnect_ready");
  EXPECT_EQ(widget->GetStatusText(1)->GetLabel(), "msgbox_battle_disconnect_reconnected");
  EXPECT_EQ(widget->GetStatusText(2)->GetLabel(), "msgbox_battle_disconnect_retreated");
  // The description goes by the connectivity alone: 0 gave the plain text above, 3 gives waiting
  // for others, and 1 gives no internet below.
  EXPECT_EQ(widget->GetDescription()->GetLabel(), "msgbox_battle_disconnect_desc_waiting_for_others");
  // Leaving (state 3): neither button.
  widget->SetView(View({7, Status::RETREATED}, false, false, 1));
  EXPECT_FALSE(widget->GetRetreatButton()->IsEnabled());
  EXPECT_FALSE(widget->GetBattleButton()->IsEnabled());
  // The first player's status was the raw value 7, which gets the same text as DECIDING instead of
  // an empty row.
  EXPECT_EQ(widget->GetStatusText(0)->GetLabel(), "msgbox_battle_disconnect_deciding");
  EXPECT_EQ(widget->GetDescription()->GetLabel(), "msgbox_battle_disconnect_desc_no_internet");
  // Connectivity 2 appears in none of the three views, so its text is asked for directly.
  EXPECT_EQ(DskDisconnectWidget::DescriptionText(2), std::string("msgbox_battle_disconnect_desc_regained_internet"));
}

TEST_F(DisconnectWidgetTest, TheButtonsSendTheirRequestsToTheObservers) {
  StrongRef<DskDisconnectWidget> widget(new DskDisconnectWidget("Disconnect Widget"));
  StrongRef<Listener> listener(new Listener);
  widget->AddObserver(listener.Get());
  // The two button ids must each become one request and return 0. The third id, 7, must reach no
  // observer and be left to the base frame.
  for (int32_t id : {int32_t{DskDisconnectWidget::kRetreatId}, int32_t{DskDisconnectWidget::kBattleId}, int32_t{7}}) {
    Vyr::Event activated(&Vyr::GUIEventActivated, id, nullptr);
    // The qualified call runs GUIFrame's own handler on the same event, so for id 7 the widget has
    // to return whatever its base returns, without the test fixing that number.
    EXPECT_EQ(widget->ProcessEvent(&activated), id == 7 ? widget->Vyr::GUIFrame::ProcessEvent(&activated) : 0);
  }
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"retreat", "battle"}));
}

TEST_F(DisconnectWidgetTest, PadButtonsPressTheEnabledButtonsOnly) {
  StrongRef<DskDisconnectWidget> widget(new DskDisconnectWidget("Disconnect Widget"));
  StrongRef<Listener> listener(new Listener);
  widget->AddObserver(listener.Get());
  // The pad lives on the stack while the input state keeps a bare pointer to it, which is why the
  // pointer is cleared again at the end of the test.
  Vyr::VyrController pad;
  Vyr::InputState& input = root->GetInputState();
  input.activePad = &pad;
  input.padMode = 1;
  // Presses a single pad button for one update. The other buttons are zeroed first, otherwise the
  // button of the previous press would still count as pressed and send its request again.
  auto press = [&](int button) {
    for (auto& state : pad.buttons) state = 0;
    pad.buttons[button] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    widget->UpdateWidget(0.0f, {0, 0, 0});
  };
  widget->SetView(View({Status::DECIDING, Status::DISCONNECTED}, true, true));
  press(DskDisconnectWidget::kPadRetreat);
  press(DskDisconnectWidget::kPadBattle);
  // Waiting: the go-on button no longer answers its pad button.
  widget->SetView(View({Status::READY, Status::DISCONNECTED}, true, false));
  press(DskDisconnectWidget::kPadBattle);
  // Three presses but two entries: the last one came while battleEnabled was false and would have
  // added a second "battle".
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"retreat", "battle"}));
  input.activePad = nullptr;
  input.padMode = 0;
}

// Whether the child is in a widget's widgets or in the common screen's layer over the screens.
bool HasChild(Vyr::GUIWidget* widget, Vyr::Object* child) {
  std::vector<Vyr::Object*> children;
  widget->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
  return std::find(children.begin(), children.end(), child) != children.end();
}
// The same question for the layer over the screens. Both overloads only compare the child's
// address and give false for a child sitting in some other group.
bool HasChild(DskGameCommonGUI* common, Vyr::Object* child) {
  std::vector<Vyr::Object*> children;
  common->EnumObjects(DskGameCommonGUI::GUI_ELEMENTS, children);
  return std::find(children.begin(), children.end(), child) != children.end();
}

// The controller's side of the windows: its questions, and what comes back under their tickets.
class DisconnectWindowsTest : public DisconnectWidgetTest {
 protected:
  // Opens the two questions the rules side would ask: opening gives the ticket that later notices
  // carry, and the callback gets what is answered under it. No window exists yet after this.
  void SetUp() override {
    DisconnectWidgetTest::SetUp();
    std::string error;
    // The message box frames go into the same folder that the base SetUp mounted, so no second
    // package is inserted.
    ASSERT_TRUE(Vyr::Content::BuildDskGameWindowFrames(folder.string(), error)) << error;
    widget = requests.Open([this](const DskDisconnectRequest& request) {
      heard.push_back(request.what == DskDisconnectRequest::RETREAT ? "retreat" : "battle");
    });
    retreat = yesNo.Open(
        [this](const DskDisconnectPromptAnswer& answer) { heard.push_back(answer.accepted ? "yes" : "no"); });
    // The common screen is what windows are placed over, so it has to exist before a test places
    // the widget or asks for a box without one.
    common = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
  }
  void TearDown() override {
    // The windows are found through static functions by ticket and are not owned by the fixture,
    // so a widget that a test left open is dropped here, while the common screen it may sit on
    // still exists. For a test that dropped it itself, this is a second notice for the same
    // ticket.
    GetDskRulesNotices().DisconnectPlaced(DskDisconnectPlacedNotice{widget, DskDisconnectPlacedNotice::DROPPED});
    common.Reset();
    DisconnectWidgetTest::TearDown();
  }
  // Sends a view the way the controller does; the first one for a ticket makes the widget and
  // later ones refill it.
  void Post(const DskDisconnectView& view) {
    GetDskRulesNotices().DisconnectView(DskDisconnectViewNotice{widget, view});
  }
  void Place(DskDisconnectPlacedNotice::Place place) {
    GetDskRulesNotices().DisconnectPlaced(DskDisconnectPlacedNotice{widget, place});
  }
  // Asks the retreat question and returns the box now standing for it. Passing the widget's ticket
  // puts the box inside that widget, passing 0 puts it over the screens. Asking again makes
  // another box, and the newest one is returned.
  DskMessageBox* Ask(DskNoticeTicket inside) {
    GetDskRulesNotices().DisconnectPrompt(DskDisconnectPromptNotice{retreat, "msgbox_battle_disconnect_prompt",
                                                                    "msgbox_battle_disconnect_retreat_reconnect",
                                                                    inside});
    return DskDisconnectWindows::PromptOf(retreat);
  }
  // Hands the frame the activation directly, with no pointer or pad involved, so a click can also
  // be sent to a window that is off the screen or withdrawn.
  static void Click(Vyr::GUIFrame* frame, int32_t id) {
    Vyr::Event activated(&Vyr::GUIEventActivated, id, nullptr);
    frame->ProcessEvent(&activated);
  }

  DskQuestion<DskDisconnectRequest> requests;
  DskQuestion<DskDisconnectPromptAnswer> yesNo;
  // Both are 0 until SetUp opens the questions. In Ask, 0 is also the value for "inside no
  // widget".
  DskNoticeTicket widget = 0, retreat = 0;
  // Both questions write into this one list, so it also shows the order of answers between the
  // widget and its boxes.
  std::vector<std::string> heard;
  StrongRef<DskGameCommonGUI> common;
};

TEST_F(DisconnectWindowsTest, TheWidgetIsMadeOnItsFirstViewPlacedAsToldAndGoneOnceDropped) {
  // An open question alone makes no window; the first view does.
  EXPECT_EQ(DskDisconnectWindows::WidgetOf(widget), nullptr);
  Post(View({Status::DECIDING, Status::DISCONNECTED}, true, true));
  // A counted reference, because the widget is still clicked after it was dropped; it has to
  // outlive the drop for its silence to be checked.
  StrongRef<DskDisconnectWidget> shown(DskDisconnectWindows::WidgetOf(widget));
  ASSERT_NE(shown.Get(), nullptr);
  EXPECT_EQ(shown->GetName(), "Disconnect Widget");
  EXPECT_EQ(shown->GetStatusText(1)->GetLabel(), "msgbox_battle_disconnect_disconnected");
  EXPECT_FALSE(HasChild(common.Get(), shown.Get())) << "made, not yet over the screens";
  // A later view goes to the same widget.
  Post(View({Status::READY, Status::RECONNECTED}, true, false));
  EXPECT_EQ(DskDisconnectWindows::WidgetOf(widget), shown.Get());
  EXPECT_EQ(shown->GetStatusText(1)->GetLabel(), "msgbox_battle_disconnect_reconnected");
  Place(DskDisconnectPlacedNotice::OVER_SCREENS);
  EXPECT_TRUE(HasChild(common.Get(), shown.Get()));
  // Taken off, it is kept for the next decision and still asks; dropped, it is gone and asks no more.
  Place(DskDisconnectPlacedNotice::TAKEN_OFF);
  EXPECT_FALSE(HasChild(common.Get(), shown.Get()));
  EXPECT_EQ(DskDisconnectWindows::WidgetOf(widget), shown.Get());
  // Clicked while off the screens: this is the one "battle" expected at the end. The click after
  // DROPPED must add nothing, so the list stops at one entry.
  Click(shown.Get(), DskDisconnectWidget::kBattleId);
  Place(DskDisconnectPlacedNotice::OVER_SCREENS);
  EXPECT_TRUE(HasChild(common.Get(), shown.Get()));
  Place(DskDisconnectPlacedNotice::DROPPED);
  EXPECT_FALSE(HasChild(common.Get(), shown.Get()));
  EXPECT_EQ(DskDisconnectWindows::WidgetOf(widget), nullptr);
  Click(shown.Get(), DskDisconnectWidget::kBattleId);
  EXPECT_EQ(heard, std::vector<std::string>{"battle"});
}

TEST_F(DisconnectWindowsTest, TheWidgetsButtonsAndTheBoxesAnswerUnderTheirTickets) {
  Post(View({Status::DECIDING, Status::DISCONNECTED}, true, true));
  DskDisconnectWidget* shown = DskDisconnectWindows::WidgetOf(widget);
  ASSERT_NE(shown, nullptr);
  // These two clicks and the two boxes below give four answers in order: retreat and battle from
  // the widget, then "no" for cancel and "yes" for accept.
  Click(shown, DskDisconnectWidget::kRetreatId);
  Click(shown, DskDisconnectWidget::kBattleId);
  DskMessageBox* box = Ask(0);
  ASSERT_NE(box, nullptr);
  Click(box, DskMessageBox::kCancelButtonId);
  // Asked again under the same ticket: another box, answering the same question.
  DskMessageBox* again = Ask(0);
  ASSERT_NE(again, nullptr);
  // The first answer did not use the question up: the same ticket gets a new box, and its answer
  // still arrives.
  EXPECT_NE(again, box);
  Click(again, DskMessageBox::kAcceptButtonId);
  EXPECT_EQ(heard, (std::vector<std::string>{"retreat", "battle", "no", "yes"}));
  // Once the questions closed, a press reaches no one.
  requests.Close();
  yesNo.Close();
  // Closing the questions does not take the widget down, so the press still goes through it; only
  // the receiver is gone, and the count stays 4.
  Click(shown, DskDisconnectWidget::kRetreatId);
  EXPECT_EQ(heard.size(), 4u);
}

// The box asked from the widget sits inside it, centred: a child draws within its parent's clip, so a box placed by
// the screen fell outside the widget and lost its paper. Without a widget the box goes over the screens; withdrawn,
// every box of the question comes off.
TEST_F(DisconnectWindowsTest, ABoxSitsCentredInsideItsWidgetOrOverTheScreensUntilWithdrawn) {
  Post(View({Status::DECIDING, Status::DISCONNECTED}, true, true));
  DskDisconnectWidget* shown = DskDisconnectWindows::WidgetOf(widget);
  ASSERT_NE(shown, nullptr);
  // A fixed place and size make the expected centre independent of the size in the frame data.
  shown->SetPosition({0, 0, 0});
  shown->SetSize({640, 460});
  DskMessageBox* inside = Ask(widget);
  ASSERT_NE(inside, nullptr);
  EXPECT_TRUE(HasChild(shown, inside));
  EXPECT_EQ(inside->GetLabel(), "msgbox_battle_disconnect_prompt");
  EXPECT_EQ(inside->GetDescription()->GetLabel(), "msgbox_battle_disconnect_retreat_reconnect");
  const Vyr::Point2D<float> size = inside->GetSize();
  // An empty box would pass the centring check without proving anything, and one larger than 640
  // by 460 would get a negative position and be cut by the widget's clip.
  ASSERT_GT(size.x, 0);
  ASSERT_GT(size.y, 0);
  ASSERT_LE(size.x, 640);
  ASSERT_LE(size.y, 460);
  // The position is relative to the widget and rounded to whole units. A box of 400 by 200 would
  // sit at (640 - 400) / 2 = 120 and (460 - 200) / 2 = 130; a width of 401 gives 119.5, which
  // rounds to 120.
  EXPECT_FLOAT_EQ(inside->GetPosition().x, std::round((640 - size.x) / 2));
  EXPECT_FLOAT_EQ(inside->GetPosition().y, std::round((460 - size.y) / 2));
  // Asked under the same ticket while the first box is still up, so the question now has two boxes
  // in two different places for the withdrawal to find.
  StrongRef<DskMessageBox> over(Ask(0));
  ASSERT_NE(over.Get(), nullptr);
  EXPECT_TRUE(HasChild(common.Get(), over.Get()));
  EXPECT_FALSE(HasChild(shown, over.Get()));
  // Taken before the withdrawal, since the widget may hold the last other reference to the box,
  // and its address is still compared afterwards.
  StrongRef<DskMessageBox> kept(inside);
  GetDskRulesNotices().DisconnectPromptWithdrawn(DskDisconnectPromptWithdrawn{retreat});
  EXPECT_FALSE(HasChild(shown, kept.Get()));
  EXPECT_FALSE(HasChild(common.Get(), over.Get()));
  EXPECT_EQ(DskDisconnectWindows::PromptOf(retreat), nullptr);
  // A withdrawn box no longer answers.
  Click(over.Get(), DskMessageBox::kAcceptButtonId);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
