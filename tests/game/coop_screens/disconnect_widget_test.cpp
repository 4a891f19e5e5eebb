// The disconnect widget on its built frame: the rows by the players handed in, the buttons and their captions by
// the controller's state, the description by the connectivity, and the requests its buttons send.
#include "game/coop_screens/disconnect_widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/button.h"
#include "engine/gui/events.h"
#include "engine/gui/text_widget.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/package.h"
#include "engine/storage/string_table.h"
#include "game/run/character_variants.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_battle_disconnect_frames.h"

namespace {

using Vyr::StrongRef;
using Status = DskDisconnectPlayer::Status;

// Records the requests that reach an observer. An event's kind is the address of a static event
// object, so a pointer comparison tells the two requests apart. The names are kept in order of
// arrival, so one comparison of `heard` checks which requests came, how often and in what order;
// other kinds leave no trace.
class Listener : public Vyr::Object {
 public:
  Listener() : Object("listener") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &DskDisconnectRetreatRequestedEvent) heard.push_back("retreat");
    if (event->kind == &DskDisconnectBattleRequestedEvent) heard.push_back("battle");
    return 0;
  }
  std::vector<std::string> heard;
};

// Gives each test the freshly built frame as a package in the root, the widget's strings and two
// heroes. The heroes are held here by strong references because the views made from them refer to
// them only weakly.
class DisconnectWidgetTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    folder = VyrTest::MakeScratchFolder("disconnect_widget");
    std::string error;
    // A fatal failure here ends SetUp and GoogleTest skips the test body, so no widget is made on
    // a frame that was not built.
    ASSERT_TRUE(Vyr::Content::BuildDskBattleDisconnectFrames(folder.string(), error)) << error;
    root->InsertObject(new Vyr::FolderPackage(folder.string()), Vyr::Root::PACKAGES);
    const std::string strings = Vyr::Content::DskBattleDisconnectTexts();
    // The file reads from the bytes of `strings`. That local is declared first and therefore
    // destroyed last, so it outlives the file.
    StrongRef<Vyr::File> file(new Vyr::MemoryFile(strings.data(), static_cast<int>(strings.size()), nullptr));
    root->GetStringTable().Load(file.Get());
    local = new DskCharacterInstanceMultiLocal("local");
    local->SetUsername("Ann");
    remote = DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t{5}));
    remote->SetUsername("Bo");
  }
  void TearDown() override {
    // The heroes are released before the base class takes its part of the setup down.
    local.Reset();
    remote.Reset();
    FreshRootTest::TearDown();
  }
  // Makes a view with one player per status: the first is the local hero, the second and the third
  // are both the remote one. `heroes` has three entries, so at most three statuses may be passed.
  DskDisconnectView View(std::vector<uint8_t> statuses, bool retreat, bool battle, uint32_t connectivity = 0) {
    DskDisconnectView view;
    Vyr::Object* heroes[] = {local.Get(), remote.Get(), remote.Get()};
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
  // The log line would tell of a child that the built frame lacks and the widget had to create
  // itself. The rows below are checked before a view is set, so all of them start out shown.
  EXPECT_FALSE(log->Contains("-> not found, creating"));
  EXPECT_GT(widget->GetSize().x, 0.0f);
  for (int row = 0; row < DskDisconnectWidget::kRows; ++row) EXPECT_TRUE(widget->IsRowShown(row));
}

// One widget takes three views in turn, so text or a button state left over from the view before
// would fail a check. Captions are compared as string ids, not as the texts behind them.
TEST_F(DisconnectWidgetTest, RowsAndButtonsFollowTheViewByState) {
  StrongRef<DskDisconnectWidget> widget(new DskDisconnectWidget("Disconnect Widget"));
  // Deciding (state 1), two players: the third row hidden and empty.
  widget->SetView(View({Status::DECIDING, Status::DISCONNECTED}, true, true));
  EXPECT_EQ(widget->GetPlayerText(0)->GetLabel(), "Ann (you)");
  EXPECT_EQ(widget->GetStatusText(0)->GetLabel(), "msgbox_battle_disconnect_deciding");
  EXPECT_EQ(widget->GetPlayerText(1)->GetLabel(), "Bo");
  EXPECT_EQ(widget->GetStatusText(1)->GetLabel(), "msgbox_battle_disconnect_disconnected");
  EXPECT_TRUE(widget->IsRowShown(1));
  EXPECT_FALSE(widget->IsRowShown(2));
  EXPECT_EQ(widget->GetPlayerText(2)->GetLabel(), "");
  EXPECT_EQ(widget->GetStatusText(2)->GetLabel(), "");
  EXPECT_TRUE(widget->GetBattleButton()->IsEnabled());
  EXPECT_EQ(widget->GetBattleButton()->GetLabel(), "msgbox_battle_disconnect_back");
  EXPECT_TRUE(widget->GetRetreatButton()->IsEnabled());
  EXPECT_EQ(widget->GetDescription()->GetLabel(), "msgbox_battle_disconnect_desc");
  // Waiting (state 2): go-on disabled and waiting, retreat still there.
  widget->SetView(View({Status::READY, Status::RECONNECTED, Status::RETREATED}, true, false, 3));
  // Row 2 was hidden by the first view and has to come back with the third player. Connectivity 3
  // picks the description about waiting for the others.
  EXPECT_FALSE(widget->GetBattleButton()->IsEnabled());
  EXPECT_EQ(widget->GetBattleButton()->GetLabel(), "msgbox_battle_disconnect_waiting");
  EXPECT_TRUE(widget->GetRetreatButton()->IsEnabled());
  EXPECT_TRUE(widget->IsRowShown(2));
  EXPECT_EQ(widget->GetStatusText(0)->GetLabel(), "msgbox_battle_disconnect_ready");
  EXPECT_EQ(widget->GetStatusText(1)->GetLabel(), "msgbox_battle_disconnect_reconnected");
  EXPECT_EQ(widget->GetStatusText(2)->GetLabel(), "msgbox_battle_disconnect_retreated");
  EXPECT_EQ(widget->GetDescription()->GetLabel(), "msgbox_battle_disconnect_desc_waiting_for_others");
  // Leaving (state 3): neither button.
  widget->SetView(View({7, Status::RETREATED}, false, false, 1));
  // The status 7 matches none of the captions checked above and falls back to the deciding one.
  // Connectivity 1 picks the description without internet.
  EXPECT_FALSE(widget->GetRetreatButton()->IsEnabled());
  EXPECT_FALSE(widget->GetBattleButton()->IsEnabled());
  EXPECT_EQ(widget->GetStatusText(0)->GetLabel(), "msgbox_battle_disconnect_deciding");
  EXPECT_EQ(widget->GetDescription()->GetLabel(), "msgbox_battle_disconnect_desc_no_internet");
  // Connectivity 2 appears in no view here, so its text is asked for directly. The std::string
  // makes this a comparison of characters, not of pointers.
  EXPECT_EQ(DskDisconnectWidget::DescriptionText(2), std::string("msgbox_battle_disconnect_desc_regained_internet"));
}

TEST_F(DisconnectWidgetTest, TheButtonsSendTheirRequestsToTheObservers) {
  StrongRef<DskDisconnectWidget> widget(new DskDisconnectWidget("Disconnect Widget"));
  StrongRef<Listener> listener(new Listener);
  widget->AddObserver(listener.Get());
  // The third id, 7, belongs to neither button. For it the widget has to answer what its base
  // class answers for the same event, while a handled id answers 0. It also must not add a third
  // entry to `heard`.
  for (int32_t id : {int32_t{DskDisconnectWidget::kRetreatId}, int32_t{DskDisconnectWidget::kBattleId}, int32_t{7}}) {
    Vyr::Event activated(&Vyr::GUIEventActivated, id, nullptr);
    EXPECT_EQ(widget->ProcessEvent(&activated), id == 7 ? widget->Vyr::GUIFrame::ProcessEvent(&activated) : 0);
  }
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"retreat", "battle"}));
}

TEST_F(DisconnectWidgetTest, PadButtonsPressTheEnabledButtonsOnly) {
  StrongRef<DskDisconnectWidget> widget(new DskDisconnectWidget("Disconnect Widget"));
  StrongRef<Listener> listener(new Listener);
  widget->AddObserver(listener.Get());
  Vyr::VyrController pad;
  Vyr::InputState& input = root->GetInputState();
  input.activePad = &pad;
  input.padMode = 1;
  // Clears the other buttons first, so one button at a time counts as pressed, then runs a single
  // update. The widget reads the pad's state in that update; no event is sent to it.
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
  // With the go-on button disabled this press must be ignored. If it were not, the list below
  // would end in a second "battle".
  press(DskDisconnectWidget::kPadBattle);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"retreat", "battle"}));
  // `pad` lives on this test's stack, so the root's input state must let go of it before the test
  // returns.
  input.activePad = nullptr;
  input.padMode = 0;
}

}  // namespace
