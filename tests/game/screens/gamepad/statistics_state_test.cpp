// The statistics screen's pad navigation: the focus follows the frame on show, the view box opens
// with the pad and its list is walked with a 0.2 s repeat, back closes a list before it leaves, and
// the run details walk the artifacts, the cards and the close button; the filter boxes and the
// run history's sort buttons answer the pad.
#include "game/screens/gamepad/gamepad_state_statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "game/screens/almanac/general_statistics_frame.h"
#include "game/screens/almanac/leaderboards_frame.h"
#include "game/screens/almanac/run_details_frame.h"
#include "game/screens/almanac/run_history_frame.h"
#include "game/screens/almanac/run_history_list.h"
#include "game/screens/almanac/run_history_widget.h"
#include "game/screens/almanac/run_sort_button.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/screens/common/background_gui.h"
#include "launcher/app/app.h"
#include "launcher/gui/widget_list.h"
#include "tests/game/screens/almanac/statistics_fixture.h"
#include "tools/content_builder/dsk_leaderboards_content.h"

namespace {

using Vyr::StrongRef;
using Pad = Vyr::VyrController;

// A parent that takes the back request a frame sends up.
class BackTaker : public Vyr::GUIWidget {
 public:
  BackTaker() : Vyr::GUIWidget("back taker") {}
  // Counts a back request and returns 1 so that it goes no further; other events take the base
  // class's path. The kind is compared by address, and it has to match before the cast, since the
  // param field is read from the derived event type.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event && event->kind == &Vyr::GUIEventActivated &&
        static_cast<Vyr::Event*>(event)->param == DskGUIFrame::kBackRequestId) {
      ++backRequests;
      return 1;
    }
    return Vyr::GUIWidget::ProcessEvent(event);
  }
  // A count rather than a flag, so that one press sending two requests would show.
  int backRequests = 0;
};

// Offers two ways to drive the pad code. Frame runs the whole state, which picks the focus for the
// frame on show; the tests of a single focus build that object themselves and hand it the pad
// through HandleInput, so neither the state nor its choice of focus takes part.
class StatisticsStateTest : public StatisticsTest::StatisticsFixture {
 protected:
  void SetUp() override {
    StatisticsFixture::SetUp();
    app = new OrvApp("Duskvane");
    root->InsertObject(app.Get());
    controller = new GamepadController("Gamepad");
    state = std::make_shared<GamepadStateStatistics>(controller.Get());
    Input().padMode = 1;
    Input().activePad = &pad;
  }
  void TearDown() override {
    // The root's input state holds the address of the fixture's pad, so it is cleared before
    // anything is released.
    Input().activePad = nullptr;
    Input().padMode = 0;
    state.reset();
    controller.Reset();
    root->RemoveObject(app.Get());
    app.Reset();
    StatisticsFixture::TearDown();
  }
  static Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }
  // One frame of the state with `buttons` pressed and the stick where it is.
  void Frame(std::initializer_list<int> buttons = {}, float dt = 1.0f / 60) {
    // Buttons from the call before are wiped first, so each listed button is a new press. The
    // stick is left alone and keeps its value from call to call.
    for (uint8_t& b : pad.buttons) b = 0;
    for (int b : buttons) pad.buttons[b] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    state->Update(dt);
  }
  bool Logged(const std::string& text) const {
    for (const auto& line : log->lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // A text that was not logged gives the line count, which sorts after each real line. An order
  // check therefore proves the later line only together with a check against the count.
  size_t IndexOf(const std::string& text) const {
    for (size_t i = 0; i < log->lines.size(); ++i)
      if (log->lines[i].find(text) != std::string::npos) return i;
    return log->lines.size();
  }
  // Inserts the background before showing the frame. The app is what holds the object; the
  // returned pointer is for calling InitFrame again to switch frames and must not be used once the
  // app has let the background go.
  DskBackgroundGUI* ShowBackground(int32_t frameId) {
    auto* background = new DskBackgroundGUI("Statistics");
    app->InsertObject(background, 0, 1);
    background->InitFrame(frameId);
    return background;
  }
  // Returns a filled frame that has no parent yet. The test of the focus switches inserts it into
  // the app; the others use it on its own.
  StrongRef<DskRunDetailsFrame> OpenDetails() {
    Run run;
    run.score = 3;
    StrongRef<DskCharacterInstanceBase> hero = MakeRun(run);
    StrongRef<DskRunDetailsFrame> frame(new DskRunDetailsFrame("Run Summary"));
    frame->Init(DskRunDetailsData::FromCharacter(hero.Get()));
    return frame;
  }
  // Numbers the cards from 1: a count of 3 makes card_0 to card_2, initialised with 1 to 3.
  // Classes and instances are stored in the fixture because Init and AddCard are given bare
  // pointers.
  void AddCards(DskRunDetailsFrame* frame, int count) {
    for (int i = 0; i < count; ++i) {
      classes.emplace_back(new DskCardClass("card_" + std::to_string(i)));
      instances.emplace_back(new DskCardInstance(classes.back()->GetName()));
      instances.back()->Init(classes.back().Get(), static_cast<uint16_t>(i + 1), true);
      frame->GetCardList()->AddCard(instances.back().Get());
    }
  }

  StrongRef<OrvApp> app;
  StrongRef<GamepadController> controller;
  std::shared_ptr<GamepadStateStatistics> state;
  Pad pad;
  // Declared before the instances, so it is destroyed after them and no instance outlives the
  // class it was initialised with.
  std::vector<StrongRef<DskCardClass>> classes;
  std::vector<StrongRef<DskCardInstance>> instances;
};

TEST_F(StatisticsStateTest, TheFocusFollowsTheShownFrameAndLogsItsSwitches) {
  DskBackgroundGUI* background = ShowBackground(DskBackgroundGUI::GENERAL_STATISTICS);
  state->Activate();
  // Activate alone must find the focus; no Update has run yet. The cast tells which kind of focus
  // it is, and gives null for another kind or for none.
  EXPECT_NE(dynamic_cast<GamepadStateStatisticsGeneral*>(state->focus.get()), nullptr);
  EXPECT_TRUE(Logged("GamepadStateStatistics activated"));
  EXPECT_TRUE(Logged("Enter: GamepadStateStatisticsGeneral"));

  log->Clear();
  // Changes the frame on show, but the focus follows on the next Update, hence the Frame call
  // before the check.
  background->InitFrame(DskBackgroundGUI::RUN_HISTORY);
  Frame();
  ASSERT_NE(dynamic_cast<GamepadStateStatisticsRunHistory*>(state->focus.get()), nullptr);
  EXPECT_LT(IndexOf("Leave: GamepadStateStatisticsGeneral"), IndexOf("Enter: GamepadStateStatisticsRunHistory"));
  EXPECT_LT(IndexOf("Enter: GamepadStateStatisticsRunHistory"), log->lines.size());

  // A run's details over the history take the focus; once they close a new history focus comes.
  StrongRef<DskRunDetailsFrame> details = OpenDetails();
  // The history frame stays on show in the background underneath, so the details have to win over
  // it.
  app->InsertObject(details.Get(), 0, 1);
  log->Clear();
  Frame();
  ASSERT_NE(dynamic_cast<GamepadStateStatisticsRunDetails*>(state->focus.get()), nullptr);
  EXPECT_LT(IndexOf("Leave: GamepadStateStatisticsRunHistory"), IndexOf("Enter: GamepadStateStatisticsRunDetails"));
  EXPECT_EQ(Input().padCursorSpeed, 0);
  EXPECT_FALSE(Logged("Focus: Button")) << "a new run-details focus already stands on the button";
  app->RemoveObject(details.Get());
  details.Reset();
  log->Clear();
  Frame();
  EXPECT_NE(dynamic_cast<GamepadStateStatisticsRunHistory*>(state->focus.get()), nullptr);
  EXPECT_LT(IndexOf("Leave: GamepadStateStatisticsRunDetails"), IndexOf("Enter: GamepadStateStatisticsRunHistory"));

  // The idle gamepad drops the focus; the frame of another class is no focus at all.
  Input().padMode = 0;
  // The background still shows the run history here, so the focus goes because of the pad mode and
  // nothing else.
  log->Clear();
  Frame();
  EXPECT_EQ(state->focus, nullptr);
  EXPECT_TRUE(Logged("Leave: GamepadStateStatisticsRunHistory"));
  Input().padMode = 1;
  background->InitFrame(DskBackgroundGUI::LEADERBOARD);
  Frame();
  EXPECT_NE(dynamic_cast<GamepadStateStatisticsLeaderboards*>(state->focus.get()), nullptr);
  // The app's reference was the one holding the background, so the pointer is not used after this.
  app->RemoveObject(background);
  Frame();
  EXPECT_EQ(state->focus, nullptr) << "no background: no focus";
  state->Deactivate();
  EXPECT_TRUE(Logged("GamepadStateStatistics deactivated"));
}

TEST_F(StatisticsStateTest, TheViewBoxOpensWithThePadItsListRepeatsEveryFifthOfASecondAndBackClosesBeforeLeaving) {
  StrongRef<BackTaker> screen(new BackTaker);
  StrongRef<DskGeneralStatisticsFrame> frame(new DskGeneralStatisticsFrame("General Statistics"));
  // Loaded with an empty list of runs, which is enough since the test deals with the view box
  // alone.
  Load(frame.Get(), {}, frame->GetRuns(), frame->GetWorker());
  screen->InsertObject(frame.Get(), Vyr::GUIWidget::WIDGETS);
  // Built directly on the frame, so this test has no state that could replace the focus when
  // something opens or closes.
  GamepadStateStatisticsGeneral focus(frame.Get());
  DskComboWidget* variant = frame->GetViewSelector();
  ASSERT_NE(variant, nullptr);

  // Feeds the focus one frame of input without stepping the screen, so removals that wait for a
  // step stay pending until the test asks for one. The stick keeps whatever value was set last.
  auto press = [&](std::initializer_list<int> buttons, float dt = 1.0f / 60) {
    for (uint8_t& b : pad.buttons) b = 0;
    for (int b : buttons) pad.buttons[b] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    focus.HandleInput(pad, dt);
  };
  press({Pad::BUTTON_DPAD_LEFT});
  ASSERT_NE(variant->GetOpenList(), nullptr);
  const std::vector<Vyr::GUIWidget*> rows(variant->GetOpenList()->GetItems()->Widgets().Members().begin(),
                                          variant->GetOpenList()->GetItems()->Widgets().Members().end());
  ASSERT_EQ(rows.size(), 2u) << "the standard and the endless view";
  // Fixes the start of the walk at the first row, with the pointer on it, so the steps below do
  // not depend on where opening the list left the focus.
  focus.RebuildPoints();
  focus.points.SetCurrent(focus.points.FindPoint(rows[0]));
  focus.points.MovePointerToCurrent();

  // Down moves at once; turned up while held it waits until 0.2 s have passed since the move.
  struct Step {
    float stickY;
    float dt;
    int row;
  };
  // Traced: down moves from row 0 to row 1 at once. Up is then held for 0.1 s and stays, reaches
  // 0.19 s and stays, and at 0.21 s passes the limit and moves to row 0. Turning the stick round
  // does not restart or skip the wait.
  for (const Step& step : {Step{-1, 0.016f, 1}, Step{1, 0.1f, 1}, Step{1, 0.09f, 1}, Step{1, 0.02f, 0}}) {
    pad.leftStickY = step.stickY;
    press({}, step.dt);
    ASSERT_TRUE(focus.points.current);
    EXPECT_EQ(focus.points.current->widget.Get(), rows[step.row]) << "dt " << step.dt;
  }
  const Vyr::Point3D<float> at = rows[0]->GetAbsolutePosition();
  EXPECT_EQ(Input().cursorY, static_cast<int32_t>(at.y + rows[0]->GetSize().y * 0.5f)) << "the pointer is on it";
  // Centred so that the back presses below cannot also walk the list.
  pad.leftStickY = 0;

  // Back with the list open closes only the list; the next back leaves the frame.
  press({Pad::BUTTON_B});
  EXPECT_EQ(screen->backRequests, 0);
  // The closed list is gone from the box only after the screen has been stepped, so the check for
  // null has to come after this line.
  StatisticsFixture::Step(screen.Get());
  EXPECT_EQ(variant->GetOpenList(), nullptr);
  press({Pad::BUTTON_B});
  EXPECT_EQ(screen->backRequests, 1);
}

TEST_F(StatisticsStateTest, HoldingDownWalksTheCardsEveryFifteenHundredthsThenTheButtonAndUpReturnsToTheCard) {
  StrongRef<DskRunDetailsFrame> frame = OpenDetails();
  AddCards(frame.Get(), 3);
  GamepadStateStatisticsRunDetails focus(frame.Get());
  // Puts the focus on the close button, which is why the first push up leads to the cards.
  focus.Enter();
  DskCardList* cards = frame->GetCardList();
  // Sets both axes on each call, so passing zeros is what ends a hold.
  auto stick = [&](float x, float y, float dt) {
    pad.leftStickX = x;
    pad.leftStickY = y;
    focus.HandleInput(pad, dt);
  };
  stick(0, 1, 0.016f);  // up from the button
  ASSERT_EQ(focus.area, GamepadStateStatisticsRunDetails::AREA_CARDS);
  EXPECT_TRUE(Logged("Focus: Cards"));
  // Letting go ends the hold, so the next push acts at once instead of waiting for the repeat.
  // This frame also gives the focus the chance to select the first card.
  stick(0, 0, 0.016f);
  const std::vector<Vyr::GUIWidget*> rows(cards->GetList()->Widgets().Members().begin(),
                                          cards->GetList()->Widgets().Members().end());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(cards->GetFocusedItem(), rows[0]) << "standing on the cards selects the first";

  struct Step {
    float dt;
    int card;  // -1: the button
  };
  stick(0, -1, 0.016f);
  EXPECT_EQ(cards->GetFocusedItem(), rows[1]);
  // Follows the push that reached card 1. After 0.1 s it is too early, and 0.16 s moves to card 2.
  // The wait is then counted anew: 0.14 s is too early, and 0.16 s runs past the last card to the
  // button.
  for (const Step& step : {Step{0.1f, 1}, Step{0.06f, 2}, Step{0.14f, 2}, Step{0.02f, -1}}) {
    stick(0, -1, step.dt);
    if (step.card < 0) {
      EXPECT_EQ(focus.area, GamepadStateStatisticsRunDetails::AREA_BUTTON);
      EXPECT_EQ(cards->GetFocusedItem(), nullptr) << "leaving the cards empties their selection";
    } else {
      EXPECT_EQ(cards->GetFocusedItem(), rows[step.card]) << "dt " << step.dt;
    }
  }
  EXPECT_TRUE(Logged("Focus: Button"));
  // Without letting go first, the push up would fall into the repeat wait of the held stick.
  stick(0, 0, 0.016f);
  stick(0, 1, 0.016f);
  EXPECT_EQ(focus.area, GamepadStateStatisticsRunDetails::AREA_CARDS);
  // Card 2 was the one left when the stick went down to the button, so the focus has to remember
  // it although the list's own selection was emptied.
  EXPECT_EQ(cards->GetFocusedItem(), rows[2]) << "the card selected before comes back";
}

TEST_F(StatisticsStateTest, TheArtifactGridOfSixInFourColumnsStepsAndLeavesAtItsEdges) {
  StrongRef<DskRunDetailsFrame> frame = OpenDetails();
  DskArtifactGrid* grid = frame->GetArtifactGrid();
  ASSERT_NE(grid, nullptr);
  grid->RemoveAllWidgets();
  grid->SetMargins(0, 0);
  grid->SetSpacing(0, 0);
  grid->SetMinCellSize(50);
  grid->SetMaxCellSize(50);
  // With 50-wide cells and neither margins nor spacing, a width of 200 gives four columns: items 0
  // to 3 fill the first row, 4 and 5 stand in the second.
  grid->SetSize({200, 100});
  for (int i = 0; i < 6; ++i) {
    StrongRef<Vyr::GUIWidget> item(new Vyr::GUIWidget("artifact " + std::to_string(i)));
    item->SetSize({50, 50});
    grid->InsertObject(item.Get(), Vyr::GUIWidget::WIDGETS, 1);
  }
  // The column count is read right after this, so the cells have to be laid out first.
  grid->Arrange();
  ASSERT_EQ(grid->GetColumnCount(), 4);
  const std::vector<Vyr::GUIWidget*> items(grid->Widgets().Members().begin(), grid->Widgets().Members().end());

  // These numbers are passed straight to MoveInArtifacts as its direction, so they have to agree
  // with the ones it uses.
  enum { LEFT = 1, UP = 2, RIGHT = 3, DOWN = 4 };
  struct Case {
    int from, direction, to, area;
  };
  const int A = GamepadStateStatisticsRunDetails::AREA_ARTIFACTS, C = GamepadStateStatisticsRunDetails::AREA_CARDS,
            B = GamepadStateStatisticsRunDetails::AREA_BUTTON;
  // Items counted from 0: item 1 is the second of the first row.
  for (const Case& c : {Case{1, DOWN, 5, A}, Case{2, DOWN, 2, B}, Case{3, UP, 3, C}, Case{5, UP, 1, A},
                        Case{0, RIGHT, 1, A}, Case{3, RIGHT, 3, C}, Case{5, RIGHT, 5, C}, Case{4, LEFT, 4, A},
                        Case{1, LEFT, 0, A}}) {
    // A new focus for each case, with area and selection set by hand, so no case inherits anything
    // from the one before.
    GamepadStateStatisticsRunDetails focus(frame.Get());
    focus.area = A;
    focus.selectedArtifact = items[c.from];
    // Down adds a row: item 1 goes to 1 + 4 = 5, but item 2 would need item 6, which does not
    // exist, so it leaves for the button. Right leaves for the cards at the row's end, item 3, and
    // at the last item, 5. Left from item 4 stays, since it stands in the first column.
    focus.MoveInArtifacts(c.direction);
    EXPECT_EQ(focus.area, c.area) << c.from << " dir " << c.direction;
    // Leaving the grid keeps the artifact selected; in those cases the expected item is the one it
    // started from.
    EXPECT_EQ(focus.selectedArtifact.Get(), items[c.to]) << c.from << " dir " << c.direction;
    const Vyr::Point3D<float> at = items[c.to]->GetAbsolutePosition();
    // Half of the 50-wide cell. The pointer is expected on the selected artifact even when the
    // area has changed.
    EXPECT_EQ(Input().cursorX, static_cast<int32_t>(at.x + 25));
  }

  // Nothing selected: right and up leave for the cards, down for the button; the first is selected.
  for (const auto& [direction, area] : {std::pair{RIGHT, C}, std::pair{UP, C}, std::pair{DOWN, B}}) {
    GamepadStateStatisticsRunDetails focus(frame.Get());
    focus.area = A;
    focus.MoveInArtifacts(direction);
    EXPECT_EQ(focus.area, area);
    // The push leaves the grid at once, yet still selects the first artifact on its way out.
    EXPECT_EQ(focus.selectedArtifact.Get(), items[0]);
  }
  // The grid held these widgets, so the bare pointers in items are not used from here on.
  grid->RemoveAllWidgets();
  GamepadStateStatisticsRunDetails empty(frame.Get());
  empty.area = A;
  empty.MoveInArtifacts(RIGHT);
  EXPECT_EQ(empty.area, C) << "an empty grid hands the stick on";
  EXPECT_EQ(empty.selectedArtifact.Get(), nullptr);
}

TEST_F(StatisticsStateTest, EachPadDirectionOpensOneFilterBoxWhoseListTheStickWalksAndBackClosesBeforeLeaving) {
  std::string error;
  // The layouts are written to the scratch folder and then put in place from there, before the
  // frame that needs them is created.
  ASSERT_TRUE(Vyr::Content::BuildDskLeaderboardsLayouts(scratch.string(), error)) << error;
  PutFolder(scratch);
  StrongRef<BackTaker> screen(new BackTaker);
  StrongRef<DskLeaderboardsFrame> frame(new DskLeaderboardsFrame("Leaderboard"));
  screen->InsertObject(frame.Get(), Vyr::GUIWidget::WIDGETS);
  GamepadStateStatisticsLeaderboards focus(frame.Get());
  using Frame = DskLeaderboardsFrame;
  // Steps the screen after the input, so a list closed by this press is already gone when the test
  // looks.
  auto press = [&](std::initializer_list<int> buttons) {
    for (uint8_t& b : pad.buttons) b = 0;
    for (int b : buttons) pad.buttons[b] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    focus.HandleInput(pad, 1.0f / 60);
    StatisticsFixture::Step(screen.Get());
  };
  auto open = [&](Frame::Combo combo) { return frame->GetCombo(combo)->GetOpenList() != nullptr; };
  struct Case {
    int button;
    Frame::Combo opened;
  };
  // No back press comes between the cases, so the previous list is still open when the next
  // direction is pressed. Checking all four boxes each time proves that opening one closes the
  // other.
  for (const Case& c : {Case{Pad::BUTTON_DPAD_LEFT, Frame::BOARD_COMBO}, Case{Pad::BUTTON_DPAD_UP, Frame::MODE_COMBO},
                        Case{Pad::BUTTON_DPAD_RIGHT, Frame::CLASS_COMBO},
                        Case{Pad::BUTTON_DPAD_DOWN, Frame::RANGE_COMBO}}) {
    press({c.button});
    for (auto combo : {Frame::BOARD_COMBO, Frame::MODE_COMBO, Frame::CLASS_COMBO, Frame::RANGE_COMBO})
      EXPECT_EQ(open(combo), combo == c.opened) << "button " << c.button << " box " << combo;
    ASSERT_TRUE(focus.points.current) << "the open list's first entry takes the focus";
  }
  // The stick walks on from the current entry, not from the screen's centre, where the pointer
  // rests while no list is open.
  DskSelectListWidget* ranges = frame->GetCombo(Frame::RANGE_COMBO)->GetOpenList();
  // The range box was opened by the last case of the loop and is still open here.
  const std::vector<Vyr::GUIWidget*> rows(ranges->GetItems()->Widgets().Members().begin(),
                                          ranges->GetItems()->Widgets().Members().end());
  ASSERT_EQ(rows.size(), 3u) << "global, friends, mine";
  // Releases the buttons and lets the focus see the open list before the start is fixed on its
  // first row.
  press({});
  focus.points.SetCurrent(focus.points.FindPoint(rows[0]));
  focus.points.MovePointerToCurrent();
  // The stick is centred between the pushes, so each one is a new push and moves at once; at 1/60
  // s a frame, a held stick would still be waiting for its repeat.
  for (size_t row : {1u, 2u}) {
    pad.leftStickY = -1;
    press({});
    pad.leftStickY = 0;
    press({});
    ASSERT_TRUE(focus.points.current);
    EXPECT_EQ(focus.points.current->widget.Get(), rows[row]);
    const Vyr::Point3D<float> at = rows[row]->GetAbsolutePosition();
    EXPECT_EQ(Input().cursorY, static_cast<int32_t>(at.y + rows[row]->GetSize().y * 0.5f)) << "the pointer is on it";
  }
  press({Pad::BUTTON_B});
  EXPECT_FALSE(frame->IsAnyComboOpen());
  EXPECT_EQ(screen->backRequests, 0) << "one press never both closes and leaves";
  press({Pad::BUTTON_B});
  EXPECT_EQ(screen->backRequests, 1);
}

TEST_F(StatisticsStateTest, TheRunHistoryWalksItsRowsAndYTwiceBringsTheSortDirectionBack) {
  StrongRef<BackTaker> screen(new BackTaker);
  StrongRef<DskRunHistoryFrame> frame(new DskRunHistoryFrame("Run History"));
  std::vector<StrongRef<DskCharacterInstanceBase>> runs;
  for (int i = 0; i < 3; ++i) {
    Run run;
    run.score = i;
    run.date = 100 + i;
    run.battleTime = 10;
    runs.push_back(MakeRun(run));
  }
  DskRunHistoryList* list = frame->GetList();
  // The runs are loaded into the list inside the frame, not into the frame itself.
  Load(list, runs, list->GetSavedRuns(), list->GetWorker());
  screen->InsertObject(frame.Get(), Vyr::GUIWidget::WIDGETS);
  GamepadStateStatisticsRunHistory focus(frame.Get());
  auto press = [&](std::initializer_list<int> buttons) {
    for (uint8_t& b : pad.buttons) b = 0;
    for (int b : buttons) pad.buttons[b] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    focus.HandleInput(pad, 1.0f / 60);
    StatisticsFixture::Step(screen.Get());
  };
  // One frame without input, which lets the focus gather its points and settle on the first.
  press({});
  ASSERT_TRUE(focus.points.current);
  std::vector<Vyr::Object*> buttons;
  // The buttons are collected in the order the rows are shown, so the check holds whichever way
  // the list is sorted.
  for (Vyr::GUIWidget* child : list->GetRowList()->Widgets().Members())
    buttons.push_back(Vyr::Cast<DskRunHistoryWidget>(child)->GetDetailsButton());
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(focus.points.current->widget.Get(), buttons[0]) << "the rows' details buttons are the points";

  DskRunSortButton* sort = frame->GetPadFocusedSortButton();
  ASSERT_NE(sort, nullptr);
  press({Pad::BUTTON_Y});
  // Read after the first Y, which makes the button active, so the direction it happened to start
  // with does not matter. The second press must turn this value round and the third bring it back.
  const bool active = sort->IsActive(), direction = sort->GetDirection();
  EXPECT_TRUE(active);
  press({Pad::BUTTON_Y});
  EXPECT_NE(sort->GetDirection(), direction);
  press({Pad::BUTTON_Y});
  EXPECT_EQ(sort->GetDirection(), direction) << "two presses on the active button restore its order";

  // The view box opens with the pad; back closes it first and only then leaves.
  press({Pad::BUTTON_DPAD_LEFT});
  ASSERT_NE(frame->GetViewSelector()->GetOpenList(), nullptr);
  press({Pad::BUTTON_B});
  // Unlike in the general statistics test, no extra step is needed here, because press has already
  // stepped the screen.
  EXPECT_EQ(frame->GetViewSelector()->GetOpenList(), nullptr);
  EXPECT_EQ(screen->backRequests, 0);
  press({Pad::BUTTON_B});
  EXPECT_EQ(screen->backRequests, 1);
}

}  // namespace
