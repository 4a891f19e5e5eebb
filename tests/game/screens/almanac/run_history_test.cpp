// The run history: which runs get a row, the sort buttons' orders and their second press, the
// endless view's columns and sorting, and the rows' contents.
#include "game/screens/almanac/run_history.h"
#include "game/screens/almanac/run_history_frame.h"
#include "game/screens/almanac/run_history_list.h"
#include "game/screens/almanac/run_history_widget.h"
#include "game/screens/almanac/run_sort_button.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/screens/almanac/run_details_frame.h"
#include "game/screens/common/gui_helpers.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "launcher/gui/widget_list.h"
#include "tests/game/screens/almanac/statistics_fixture.h"

namespace {

using Vyr::StrongRef;
using Heroes = std::vector<StrongRef<DskCharacterInstanceBase>>;

// The helpers work through the frame's public parts and take rows from the list's row list, so
// every order they return is the order on screen. Sort buttons are found by event id: 9 is the
// date, 5 the outcome, 4 the torment, and the rest are named by the comparisons in the sorting
// test.
class RunHistoryTest : public StatisticsTest::StatisticsFixture {
 protected:
  // The list already has its worker once the frame is constructed. Load waits for that worker,
  // adds the runs to the list's saved runs and updates the list once, so the frame comes back with
  // its rows built.
  StrongRef<DskRunHistoryFrame> Open(const Heroes& runs) {
    StrongRef<DskRunHistoryFrame> frame(new DskRunHistoryFrame("Run History"));
    DskRunHistoryList* list = frame->GetList();
    Load(list, runs, SavedOf(list), list->GetWorker());
    return frame;
  }
  static DskSavedRuns* SavedOf(DskRunHistoryList* list) { return list->GetSavedRuns(); }
  // The heroes' scores in the order the list shows them.
  static std::vector<int32_t> ShownScores(DskRunHistoryFrame* frame) {
    std::vector<int32_t> out;
    for (Vyr::Object* item : DskStatisticsHelpers::ListItems(frame->GetList()->GetRowList()))
      out.push_back(Vyr::Cast<DskRunHistoryWidget>(item)->GetHero()->GetCharParam(CP_XP));
    return out;
  }
  static std::vector<DskRunHistoryWidget*> ShownRows(DskRunHistoryFrame* frame) {
    std::vector<DskRunHistoryWidget*> out;
    for (Vyr::Object* item : DskStatisticsHelpers::ListItems(frame->GetList()->GetRowList()))
      out.push_back(Vyr::Cast<DskRunHistoryWidget>(item));
    return out;
  }
  // The activation event goes straight to the button's own handler, with no pointer position or
  // hit test involved. An id that no button carries fails the test instead of passing silently as
  // a click without effect.
  static void Click(DskRunHistoryFrame* frame, int32_t eventId) {
    for (const auto& button : frame->GetSortButtons())
      if (button->GetEventId() == eventId) {
        Vyr::Event click(&Vyr::GUIEventActivated, 1, button->GetLayout());
        button->ProcessEvent(&click);
        return;
      }
    ADD_FAILURE() << "no sort button " << eventId;
  }
  static Vyr::GUIWidget* At(Vyr::Object* root, const char* path) {
    return Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(root, path));
  }
  // Gives null for an unknown id without reporting a failure, and the callers dereference the
  // result, so pass only ids the frame has.
  DskRunSortButton* Button(DskRunHistoryFrame* frame, int32_t eventId) {
    for (const auto& button : frame->GetSortButtons())
      if (button->GetEventId() == eventId) return button.Get();
    return nullptr;
  }
};

TEST_F(RunHistoryTest, RunsWithoutTimeNeverAppearAndTheNewestRunComesFirst) {
  // Battle and location time count together: the totals are 10, 0, -4 and 3, so only scores 1 and
  // 4 qualify. The two rejected runs have the newest dates, 300 and 400, and would head the list
  // if they slipped through.
  StrongRef<DskRunHistoryFrame> frame =
      Open({MakeRun({.score = 1, .battleTime = 10, .date = 100}), MakeRun({.score = 2, .battleTime = 0, .date = 300}),
            MakeRun({.score = 3, .battleTime = -5, .locationTime = 1, .date = 400}),
            MakeRun({.score = 4, .locationTime = 3, .date = 200})});
  EXPECT_EQ(ShownScores(frame.Get()), (std::vector<int32_t>{4, 1}));
  // Nothing was clicked, so this is the state a new frame starts in: sorted by date, in the first
  // direction.
  DskRunSortButton* date = Button(frame.Get(), 9);
  EXPECT_TRUE(date->IsActive());
  EXPECT_TRUE(date->GetDirection());
  // A parent count of zero means the spinner has left the widget tree now that loading is over.
  EXPECT_EQ(frame->GetList()->GetSpinner()->GetParentCount(), 0u);
  EXPECT_FALSE(log->Contains("not found, creating")) << "the built layouts hold every widget";
}

TEST_F(RunHistoryTest, EachSortButtonShowsItsOrderAndASecondPressReversesItExactly) {
  // Equal scores: the sort leaves their order open; the second press must reverse what was shown.
  Heroes runs;
  // Every sort key gets its own pattern. Floor, time and date differ in all nine runs, while
  // scores repeat as 0, 10, 20 and torment points as 1 to 4, which creates the ties. Battle time
  // falls as the date rises, so sorting by one cannot pass for the other.
  for (int32_t i = 0; i < 9; ++i)
    runs.push_back(MakeRun({.heroClass = i % 2 ? mage : knight,
                            .coop = i % 3 == 0,
                            .outcome = i % 2 ? DskCloseRunEvent::DEATH : DskCloseRunEvent::WIN,
                            .score = 10 * (i % 3),
                            .floor = 1 + i,
                            .battleTime = float(100 - i),
                            .tormentPoints = {uint16_t(1 + i % 4)},
                            .date = 1000 + i}));
  StrongRef<DskRunHistoryFrame> frame = Open(runs);
  auto shown = [&] { return ShownRows(frame.Get()); };
  struct Case {
    int32_t eventId;
    std::function<bool(DskCharacterInstanceBase*, DskCharacterInstanceBase*)> inOrder;
  };
  // Each check takes two neighbouring rows and accepts ties. The first press sorts upwards except
  // for the date, which runs from newest to oldest. The date has to stay last: its button is
  // active in a new frame, so clicking it first would count as a second press and reverse the
  // order.
  const Case cases[] = {
      {2, [](auto* a, auto* b) { return DskStatisticsHelpers::RunTime(a) <= DskStatisticsHelpers::RunTime(b); }},
      {3, [](auto* a, auto* b) { return a->GetCharParam(CP_XP) <= b->GetCharParam(CP_XP); }},
      {4, [](auto* a, auto* b) { return a->SumTormentPoints() <= b->SumTormentPoints(); }},
      {6, [](auto* a, auto* b) { return a->GetCharParam(CP_FLOOR) <= b->GetCharParam(CP_FLOOR); }},
      {7, [](auto* a, auto* b) {
         // False only when a single player run stands directly before a co-op run, so all co-op
         // runs must come first.
         return !DskStatisticsHelpers::IsSinglePlayerRun(a) || DskStatisticsHelpers::IsSinglePlayerRun(b);
       }},
      {8, [](auto* a, auto* b) { return a->GetCharacterClass()->GetName() <= b->GetCharacterClass()->GetName(); }},
      {9, [](auto* a, auto* b) { return a->lastSaveTime >= b->lastSaveTime; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eventId);
    Click(frame.Get(), c.eventId);
    DskRunSortButton* button = Button(frame.Get(), c.eventId);
    EXPECT_TRUE(button->IsActive());
    // The arrow is turned by half a circle, pi radians, in the first direction and stands at 0
    // when reversed.
    EXPECT_FLOAT_EQ(button->GetArrow()->GetRotation(), 3.14159265f);
    int active = 0;
    // Adds one for each active button, so a button left active by the previous case makes the sum
    // 2.
    for (const auto& b : frame->GetSortButtons()) active += b->IsActive();
    EXPECT_EQ(active, 1);
    const std::vector<DskRunHistoryWidget*> first = shown();
    ASSERT_EQ(first.size(), 9u);
    for (size_t i = 1; i < first.size(); ++i) EXPECT_TRUE(c.inOrder(first[i - 1]->GetHero(), first[i]->GetHero())) << i;
    Click(frame.Get(), c.eventId);
    EXPECT_FALSE(button->GetDirection());
    EXPECT_FLOAT_EQ(button->GetArrow()->GetRotation(), 0);
    // Row pointers are compared, not scores. This proves that the same widgets are reordered
    // rather than rebuilt, and that tied rows are mirrored too, which a fresh sort with the
    // opposite comparison would not guarantee.
    EXPECT_EQ(shown(), std::vector<DskRunHistoryWidget*>(first.rbegin(), first.rend()));
    Click(frame.Get(), c.eventId);
    EXPECT_EQ(shown(), first) << "a third press gives the first order back";
  }
  // Runs not won come first under outcome.
  Click(frame.Get(), 5);
  // Only the two ends are checked: with four deaths and five wins, a lost run must be in front and
  // a won one at the back.
  EXPECT_FALSE(DskGUIHelpers::RunWasVictorius(shown().front()->GetHero()));
  EXPECT_TRUE(DskGUIHelpers::RunWasVictorius(shown().back()->GetHero()));
}

TEST_F(RunHistoryTest, TheEndlessViewDropsTheOutcomeAndTormentColumnsAndSortsByDateInstead) {
  StrongRef<DskRunHistoryFrame> frame =
      Open({MakeRun({.score = 1, .battleTime = 10, .date = 10}),
            MakeRun({.variant = GAME_VARIANT_ENDLESS, .score = 2, .floor = 20, .battleTime = 10, .date = 20}),
            MakeRun({.variant = GAME_VARIANT_ENDLESS, .score = 3, .floor = 5, .battleTime = 10, .date = 30})});
  Click(frame.Get(), 5);
  // Makes sure the outcome sort is really in force before the view changes, or the fallback to the
  // date below would prove nothing.
  ASSERT_TRUE(Button(frame.Get(), 5)->IsActive());
  frame->GetViewSelector()->SetChoice(DskStatisticsHelpers::kEndlessChoice, true);
  EXPECT_EQ(frame->GetList()->GetView(), 1);
  // The standard run is filtered out, and the endless ones follow by date, 30 before 20. Sorting
  // by floor would give the same order upwards, so the active button is checked as well.
  EXPECT_EQ(ShownScores(frame.Get()), (std::vector<int32_t>{3, 2}));
  EXPECT_TRUE(Button(frame.Get(), 9)->IsActive()) << "outcome means nothing for endless runs";
  EXPECT_FALSE(Button(frame.Get(), 5)->IsActive());
  // The frame still hands out these widgets after the change: they are detached from their parent,
  // not destroyed, which lets the standard view attach them again.
  for (Vyr::GUIWidget* gone : {static_cast<Vyr::GUIWidget*>(Button(frame.Get(), 5)),
                               static_cast<Vyr::GUIWidget*>(Button(frame.Get(), 4)), frame->GetOutcomeTitle(),
                               frame->GetTormentTitle()}) {
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->GetParentCount(), 0u) << gone->GetName();
  }
  // The endless rows carry no outcome or torment widgets.
  DskRunHistoryWidget* row = ShownRows(frame.Get()).front();
  EXPECT_EQ(GUIUtils::FindByPath(row->GetLayout(), "Outcome background"), nullptr);
  // The newest endless run is in front, the one with score 3, and its floor is 5.
  EXPECT_EQ(Text(Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(row->GetLayout(), "Floor value"))), "5");

  frame->GetViewSelector()->SetChoice(DskStatisticsHelpers::kStandardChoice, true);
  EXPECT_EQ(ShownScores(frame.Get()), (std::vector<int32_t>{1}));
  // Exactly one parent: the widget is back in the tree and was not inserted twice.
  EXPECT_EQ(Button(frame.Get(), 5)->GetParentCount(), 1u);
  EXPECT_EQ(frame->GetOutcomeTitle()->GetParentCount(), 1u);
}

TEST_F(RunHistoryTest, AStandardRowShowsItsRunAndItsOutcome) {
  // The first run is dated 400 days in seconds, far later than 10, so it becomes rows[0] and the
  // lost co-op run rows[1]. It names no class and therefore gets the knight.
  StrongRef<DskRunHistoryFrame> frame =
      Open({MakeRun({.score = 77, .floor = 12, .battleTime = 3661, .tormentPoints = {2, 3}, .date = 86400 * 400}),
            MakeRun({.heroClass = mage, .coop = true, .outcome = DskCloseRunEvent::DEATH, .score = 5, .floor = 3,
                     .battleTime = 20, .date = 10})});
  const std::vector<DskRunHistoryWidget*> rows = ShownRows(frame.Get());
  ASSERT_EQ(rows.size(), 2u);
  auto at = [](DskRunHistoryWidget* row, const char* name) {
    return Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(row->GetLayout(), name));
  };
  EXPECT_EQ(Text(at(rows[0], "Score")), "77");
  EXPECT_EQ(Text(at(rows[0], "Floor value")), "12");
  // 3661 seconds are one hour, one minute and one second.
  EXPECT_EQ(Text(at(rows[0], "Time value")), "01:01:01");
  // The value is the sum over the run's torments, 2 + 3. A run without torments reads "None"
  // further down, not "0".
  EXPECT_EQ(Text(at(rows[0], "Torment value")), "5");
  EXPECT_EQ(Text(at(rows[0], "Class value")), "Knight");
  EXPECT_EQ(Text(at(rows[0], "Run type value")), "Single player");
  EXPECT_EQ(Text(at(rows[1], "Run type value")), "Co-op");
  EXPECT_EQ(Text(at(rows[1], "Torment value")), "None");
  auto colour = [&](DskRunHistoryWidget* row) {
    return Vyr::Cast<Vyr::GUIRectWidget>(at(row, "Outcome background"))->GetColor().argb;
  };
  EXPECT_EQ(colour(rows[0]), DskRunHistoryWidget::kWonColour);
  EXPECT_EQ(colour(rows[1]), DskRunHistoryWidget::kLostColour);
  EXPECT_EQ(Vyr::Cast<Vyr::GUISpriteWidget>(at(rows[0], "Outcome icon"))->GetSpriteId(), 2241u);
  EXPECT_EQ(Vyr::Cast<Vyr::GUISpriteWidget>(at(rows[1], "Outcome icon"))->GetSpriteId(), 105u);
  // A null hero changes nothing.
  rows[0]->ImportCharacterRunStats(nullptr);
  // The call is refused with a log line, and the row keeps the values of its earlier import.
  EXPECT_TRUE(log->Contains("DskRunHistoryWidget::ImportCharacterRunStats -> invalid character passed"));
  EXPECT_EQ(Text(at(rows[0], "Score")), "77");
}

// Each sort button has its arrow and its state band on its face (the arrow's picture is checked on
// the built content, tests/game/screens/almanac/statistics_gl_test.cpp), and the details button ends before
// the first column's value.
TEST_F(RunHistoryTest, SortButtonsShowTheirArrowOnTheirFaceAndTheDetailsButtonStaysInItsColumn) {
  StrongRef<DskRunHistoryFrame> frame = Open({MakeRun({.battleTime = 10})});
  for (const auto& button : frame->GetSortButtons()) {
    SCOPED_TRACE(button->GetName());
    Vyr::GUISpriteWidget* arrow = button->GetArrow();
    EXPECT_EQ(arrow->GetSpriteId(), 2u);
    const Vyr::Point2D<float> size = button->GetSize();
    // Positions are relative to the button. For the arrow only its position is compared with the
    // button's width, while the band must fit with its right edge. Downwards, a part may start up
    // to 8 units below the button's height.
    for (Vyr::GUIWidget* part : {static_cast<Vyr::GUIWidget*>(arrow), button->GetStyle()}) {
      const Vyr::Point3D<float> at = part->GetPosition();
      EXPECT_GT(at.x, 0);
      EXPECT_LT(at.x + (part == arrow ? 0 : part->GetSize().x), size.x);
      EXPECT_LT(at.y, size.y + 8);
    }
  }
  const std::vector<DskRunHistoryWidget*> rows = ShownRows(frame.Get());
  ASSERT_EQ(rows.size(), 1u);
  Vyr::GUIWidget* details = rows[0]->GetDetailsButton();
  auto* date = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(rows[0]->GetLayout(), "Date value"));
  ASSERT_NE(date, nullptr);
  EXPECT_GE(details->GetSize().x, 120.0f) << "room for its label between the pointed ends";
  // The button's right edge may touch the date's left edge but not pass it.
  EXPECT_LE(details->GetPosition().x + details->GetSize().x, date->GetPosition().x);
}

TEST_F(RunHistoryTest, ARowsDetailsButtonOpensTheRunOverEverythingAndClosingItLeavesTheListAsItWas) {
  // The details frame is looked up below the application object, so that object must be in the
  // root before the row's button is pressed.
  auto* app = new OrvApp("Duskvane");
  root->InsertObject(app);
  StrongRef<DskRunHistoryFrame> frame = Open({MakeRun({.score = 1, .battleTime = 10, .date = 1}),
                                              MakeRun({.score = 2, .battleTime = 10, .date = 2})});
  const std::vector<DskRunHistoryWidget*> before = ShownRows(frame.Get());
  // Rows run from newest to oldest, so the last one is the run dated 1 with score 1, the score the
  // details must show.
  DskRunHistoryWidget* row = before.back();
  Vyr::Event click(&Vyr::GUIEventActivated, DskRunHistoryWidget::kDetailsId, row->GetDetailsButton());
  EXPECT_EQ(row->ProcessEvent(&click), 0);
  auto* details = Vyr::Cast<DskRunDetailsFrame>(app->FindObject("Run Summary"));
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(Text(At(details, "Details/sec L/Stats/Details/Score value")), "1");
  // Puts the frame straight into its open state, so that closing is tested from there without
  // updates for an opening phase.
  details->SetState(Vyr::GUIFrame::OPEN);
  Vyr::Event close(&Vyr::GUIEventActivated, DskRunDetailsFrame::kCloseEventId, details->GetCloseButton());
  EXPECT_EQ(details->ProcessEvent(&close), 0);
  // Closing only starts the disappearance. The frame still exists here, which is why the
  // application's groups are emptied before it leaves the root.
  EXPECT_EQ(details->GetState(), Vyr::GUIFrame::DISAPPEARING);
  // Equal pointers in equal order show that opening and closing the details neither rebuilt nor
  // resorted the rows.
  EXPECT_EQ(ShownRows(frame.Get()), before);
  app->RemoveAllGroups(true);
  root->RemoveObject(app);
}

TEST_F(RunHistoryTest, ThePadMarksWalkTheSortButtonsAndSkipTheOutcomeAndTormentInTheEndlessView) {
  // The pad focus belongs to the sort buttons, so it has to work without a single row.
  StrongRef<DskRunHistoryFrame> frame = Open({});
  const auto& positions = frame->GetMarkPositions();
  ASSERT_EQ(positions.size(), 8u);
  // Translates a mark's place into a slot number by exact comparison of x with the slot positions.
  // A mark whose x matches no slot counts as hidden.
  auto at = [&](DskRunHistoryFrame::Mark mark) {
    const float x = frame->GetPadMark(mark)->GetPosition().x;
    for (size_t i = 0; i < positions.size(); ++i)
      if (positions[i].x == x) return int(i);
    return -1;  // hidden
  };
  EXPECT_EQ(frame->GetPadFocusedSortButton(), Button(frame.Get(), 9)) << "the date button first";
  EXPECT_EQ(at(DskRunHistoryFrame::MARK_F), -1);
  frame->MovePadFocusLeft();
  EXPECT_EQ(at(DskRunHistoryFrame::MARK_A), 0) << "nothing left of the first button";
  for (int step = 1; step <= 7; ++step) {
    frame->MovePadFocusRight();
    EXPECT_EQ(at(DskRunHistoryFrame::MARK_A), step);
  }
  EXPECT_EQ(at(DskRunHistoryFrame::MARK_G), -1) << "nothing right of the last button";
  // One more step at the right end must leave the focus on slot 7 and not wrap round to 0.
  frame->MovePadFocusRight();
  EXPECT_EQ(at(DskRunHistoryFrame::MARK_A), 7);

  frame->GetViewSelector()->SetChoice(DskStatisticsHelpers::kEndlessChoice, true);
  EXPECT_EQ(at(DskRunHistoryFrame::MARK_A), 0) << "a view change starts at the date again";
  // Six of the eight slots remain, so five steps from slot 0 reach the last. The jump from 3 to 6
  // passes over the two detached buttons.
  std::vector<int> visited;
  for (int step = 0; step < 5; ++step) {
    frame->MovePadFocusRight();
    visited.push_back(at(DskRunHistoryFrame::MARK_A));
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 6, 7}));
  // Coming back from 7, the first step reaches 6 and the second crosses the same gap to 3.
  frame->MovePadFocusLeft();
  frame->MovePadFocusLeft();
  EXPECT_EQ(at(DskRunHistoryFrame::MARK_A), 3);
}

TEST_F(RunHistoryTest, AnUnknownSortIdSortsByDateAndAFrameClosedWhileLoadingGoesAtOnce) {
  EXPECT_EQ(DskRunHistoryFrame::GetSortingFactor(42), DskRunHistory::DATE);
  EXPECT_TRUE(log->Contains("DskRunHistoryFrame::GetSortingFactor -> unexpected factor, sorting by date"));
  EXPECT_EQ(DskRunHistoryFrame::GetSortingFactor(2), DskRunHistory::TIME);
  // The frame is dropped without waiting for its worker. How far the worker has come by then
  // depends on timing, so twenty rounds give different moments a chance.
  for (int i = 0; i < 20; ++i) {
    StrongRef<DskRunHistoryFrame> frame(new DskRunHistoryFrame("Run History"));
    // The weak reference does not keep the list alive. It reads null right after the reset only if
    // the list was destroyed within it, with nothing else still holding on.
    Vyr::WeakRef watch(frame->GetList());
    frame.Reset();
    EXPECT_EQ(watch.Get(), nullptr);
  }
}

}  // namespace
