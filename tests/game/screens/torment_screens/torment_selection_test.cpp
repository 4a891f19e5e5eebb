// The torment selection window and its host as hero creation drives them: the cap, the row order,
// the window's growth, toggling and its refusals, the delivered outcome, the icons; the ribbons'
// slide, presets applied, saved and read back, closing, and the gamepad overlay notices. Rows and
// ribbons are checked on the recording device.
#include "game/screens/torment_screens/torment_modifiers_frame.h"
#include "game/screens/torment_screens/torment_modifiers_gui.h"
#include "game/screens/torment_screens/torment_modifiers_widget.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/gamepad/gamepad_controller.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_manager.h"
#include "launcher/gui/widget_list.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/game/screens/torment_screens/torment_screen_fixture.h"
#include "tools/content_builder/dsk_torment_frames.h"

namespace {

using namespace TormentScreenFixture;

// Stands in for the gamepad service and notes each overlay notice before the base class handles
// the event as usual.
class OverlayRecorder : public GamepadController {
 public:
  using GamepadController::GamepadController;
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &DskEventTormentModifiers::kKind) {
      auto* notice = static_cast<DskEventTormentModifiers*>(event);
      codes.push_back(notice->param);
      senders.push_back(notice->sender);
    }
    return GamepadController::ProcessEvent(event);
  }
  std::vector<int32_t> codes;
  // Kept for comparison only: a recorded sender may already be destroyed when a test reads the
  // list, so it must not be dereferenced.
  std::vector<Vyr::Object*> senders;
};

TEST_F(TormentSelectionTest, TheCapRefusesWhatDoesNotFitAndUnchoosingIsNeverRefused) {
  // Total points 40, highest won level 4: cap 5.
  Torment("t_three", 3);
  Torment("t_three_b", 3);
  Torment("t_two", 2);
  Torment("t_big", 32);
  Data().unlockData.maxWonTorment = 4;
  DskTormentModifiersFrame& w = Open();
  EXPECT_EQ(DskTormentManager::GetPointsCap(), 5);
  // Takes 3 of the 5 points. The other three-point torment then needs 3 with 2 left and is
  // refused, while the two-point one fits exactly.
  EXPECT_EQ(Click(Row("t_three")), 0);
  EXPECT_EQ(Click(Row("t_three_b")), 1);
  EXPECT_FALSE(Row("t_three_b")->IsChosen());
  EXPECT_EQ(Click(Row("t_two")), 0);
  EXPECT_EQ(w.GetPoints(), 5);
  EXPECT_EQ(Text(w.GetPointsLeftLabel()), "0");
  EXPECT_EQ(Text(w.GetLevelLabel()), "5");
  EXPECT_EQ(Text(w.GetPointsMaxLabel()), "Highest level allowed: 5");
  EXPECT_TRUE(w.GetClearButton()->IsEnabled());
  // With 0 points left a chosen row can still be given up, which takes the total from 5 to 2.
  EXPECT_EQ(Click(Row("t_three")), 0);
  EXPECT_EQ(w.GetPoints(), 2);

  // Highest won level 0: cap 1.
  Data().unlockData.maxWonTorment = 0;
  Torment("t_one", 1);
  Torment("t_one_b", 1);
  // The torments added since need a new window to get rows. The old one is taken off the host
  // first, so that only one is attached.
  host->RemoveObject(window.Get());
  Open();
  EXPECT_EQ(DskTormentManager::GetPointsCap(), 1);
  // This one point uses up the cap of 1, so both later clicks are refused with 0 left.
  EXPECT_EQ(Click(Row("t_one")), 0);
  EXPECT_EQ(Click(Row("t_one_b")), 1);
  EXPECT_EQ(Click(Row("t_two")), 1);
}

TEST_F(TormentSelectionTest, RowsGoByPointsThenByNameDescendingWithTheLongerNameFirst) {
  Torment("b", 2);
  Torment("ab", 2);
  Torment("abc", 2);
  // The cheapest torment comes first although its name is the last in the alphabet: points ascend,
  // and names descend only among equal points.
  Torment("z", 1);
  // It costs as much as "z" and would stand near the top if locked torments had rows; the expected
  // order leaves it out.
  Torment("locked", 1, false);
  ContentTest::LoadStrings(root, "b_name = \"Bog\"\nab_name = \"Ash\"\nabc_name = \"Ashen\"\nz_name = \"Zeal\"\n");
  Open();
  // "Ash" is a prefix of "Ashen": the longer name comes first.
  EXPECT_EQ(RowOrder(), (Names{"z", "b", "abc", "ab"}));
  EXPECT_EQ(Text(Row("abc")->GetNameLabel()), "Ashen");
  DskTormentModifiersWidget* row = Row("z");
  EXPECT_EQ(Text(row->GetCostLabel()), "1");
  EXPECT_EQ(row->GetPosition().y, 0.0f);
  // Rows are 60 high, so the second one starts at 60.
  EXPECT_EQ(Row("b")->GetPosition().y, 60.0f);
}

// The layout has room for one row of 60. Each further row adds 60 up to the ninth, so the growth
// stops at 8 * 60 = 480 and the list at 540.
TEST_F(TormentSelectionTest, TheWindowGrowsForUpToNineRowsAndShowsTheScrollBarBeyond) {
  struct Case {
    int rows;
    float growth;
    bool scroll;
  } cases[] = {{1, 0, false}, {9, 480, false}, {10, 480, true}, {12, 480, true}};
  int made = 0;
  for (const Case& c : cases) {
    // `made` runs on across the cases, so each one adds only the missing torments: 1, then 8, 1
    // and 2 more.
    for (; made < c.rows; ++made) Torment("t" + std::to_string(made), 1);
    if (window) host->RemoveObject(window.Get());
    DskTormentModifiersFrame& w = Open();
    SCOPED_TRACE(c.rows);
    EXPECT_EQ(w.GetSize().y, Vyr::Content::kTormentWindowHeight + c.growth);
    EXPECT_EQ(w.GetTormentList()->GetSize().y, 60 + c.growth);
    EXPECT_EQ(w.IsScrollbarShown(), c.scroll);
    Vyr::GUIScrollbar* bar = w.GetScrollbar();
    // Whether the bar is shown is also checked by looking for it among the window's children,
    // since it is attached only when the rows do not fit.
    bool inWindow = false;
    for (Vyr::GUIWidget* child : w.Widgets().Members()) inWindow |= child == bar;
    EXPECT_EQ(inWindow, c.scroll);
    if (c.scroll) {
      EXPECT_EQ(bar->GetDisplayed(), 540u);
      // The bar's range is the full height of the rows, 600 for ten and 720 for twelve, against
      // 540 displayed.
      EXPECT_EQ(bar->GetResolution(), uint32_t(60 * c.rows));
      // The bar's length is its x size, although it scrolls vertically; it matches the height of
      // the list.
      EXPECT_EQ(bar->GetSize().x, 540.0f);
    }
  }
}

TEST_F(TormentSelectionTest, AScrolledOutRowCannotBeClicked) {
  // Starting at 10 gives all names two digits, so none is a prefix of another.
  for (int i = 0; i < 12; ++i) Torment("t" + std::to_string(10 + i), 1);
  DskTormentModifiersFrame& w = Open();
  // Scrolled by 130: the first two rows and part of the third are above the list.
  w.GetScrollbar()->SetSmooth(false);
  w.GetScrollbar()->SetScrollPos(130);
  // The new scroll position reaches the list's content offset during the window's update, so
  // clicking before it would test the unscrolled rows.
  w.UpdateWidget(0.016, {0, 0, 0});
  EXPECT_EQ(w.GetTormentList()->GetContentOffset(), -130.0f);
  // A row's top is 60 times its index minus 130. The indices refer to the displayed order, which
  // is not the order of creation.
  const Names order = RowOrder();
  EXPECT_EQ(Click(Row(order[0])), 1);
  EXPECT_EQ(Click(Row(order[1])), 1);  // top -70: wholly above
  EXPECT_FALSE(Row(order[1])->IsChosen());
  EXPECT_EQ(Click(Row(order[2])), 0);  // top -10: partly shown
  EXPECT_EQ(Click(Row(order[11])), 0);  // top 530, the list is 540 high
}

TEST_F(TormentSelectionTest, AnInitialChoiceOverTheCapShowsNegativePointsLeft) {
  DskTormentClass* three = Torment("t_three", 3);
  DskTormentClass* four = Torment("t_four", 4);
  DskTormentClass* hidden = Torment("t_hidden", 2, false);
  Torment("t_one", 1);
  Data().unlockData.maxWonTorment = 4;
  // The choice costs 3 + 4 + 2 = 9 against a cap of 5. The locked torment counts towards the
  // points but has neither row nor icon, hence two icons below.
  DskTormentModifiersFrame& w = Open({three, four, hidden});
  EXPECT_EQ(w.GetPoints(), 9);
  EXPECT_EQ(Text(w.GetPointsLeftLabel()), "-4");
  EXPECT_TRUE(Row("t_three")->IsChosen());
  EXPECT_TRUE(Row("t_four")->IsChosen());
  EXPECT_EQ(IconCount(), 2u);
  EXPECT_TRUE(w.GetClearButton()->IsEnabled());
  EXPECT_EQ(Click(Row("t_one")), 1);
  // Giving up 4 brings the total to 5, which only reaches the cap, so the next click on "t_one" is
  // still refused.
  EXPECT_EQ(Click(Row("t_four")), 0);
  EXPECT_EQ(Click(Row("t_one")), 1);  // 5 - 5 = 0 left
  // The total is now 2, all from the locked torment, which leaves 3 points and room for "t_one".
  EXPECT_EQ(Click(Row("t_three")), 0);
  EXPECT_EQ(Click(Row("t_one")), 0);
}

TEST_F(TormentSelectionTest, CancelOkClearAndSaveReachTheParents) {
  Torment("t_a", 1);
  Torment("t_b", 2);
  DskTormentModifiersFrame& w = Open();
  EXPECT_FALSE(w.GetClearButton()->IsEnabled());
  // Cancel sends an event with a null list, so the count rises while `delivered` stays without a
  // value.
  EXPECT_EQ(Press(w.GetCancelButton()), 0);
  EXPECT_EQ(host->chosenCount, 1);
  EXPECT_FALSE(host->delivered.has_value());
  EXPECT_EQ(Press(w.GetOkButton()), 0);
  ASSERT_TRUE(host->delivered.has_value());
  EXPECT_TRUE(host->delivered->empty());
  // Clicked in the opposite order to the rows, so the delivery below shows that the list's order
  // counts and not the order of clicking.
  Click(Row("t_b"));
  Click(Row("t_a"));
  EXPECT_EQ(Press(w.GetOkButton()), 0);
  EXPECT_EQ(*host->delivered, (Names{"t_a", "t_b"}));  // list order
  EXPECT_EQ(Press(w.GetSaveButton()), 1);
  EXPECT_EQ(host->saves, 1);
  EXPECT_EQ(Press(w.GetClearButton()), 1);
  EXPECT_EQ(w.GetPoints(), 0);
  EXPECT_FALSE(Row("t_a")->IsChosen());
  EXPECT_FALSE(w.GetClearButton()->IsEnabled());
  // Clearing must also reset the row's colour, not only its chosen flag and the points.
  EXPECT_EQ(Row("t_a")->GetSelectionRect()->GetColor().argb, DskTormentModifiersWidget::kPlain);
  // Not fully shown: nothing is handled.
  w.SetState(Vyr::GUIFrame::DISAPPEARING);
  EXPECT_EQ(Press(w.GetOkButton()), 1);
  // One Cancel and two OKs; the press during the disappearance added nothing.
  EXPECT_EQ(host->chosenCount, 3);
}

TEST_F(TormentSelectionTest, ChoosingAgainBeforeTheIconHasGoneKeepsOneIcon) {
  Torment("t_a", 1);
  DskTormentModifiersFrame& w = Open();
  Click(Row("t_a"));
  // The second click gives the torment up. No update runs in this test, so the icon cannot finish
  // fading and stays in the grid.
  Click(Row("t_a"));
  ASSERT_EQ(IconCount(), 1u);
  auto* icon = Vyr::Cast<DskTormentWidget>(*w.GetTormentGrid()->Widgets().Members().begin());
  EXPECT_EQ(icon->state, DskTormentWidget::DISAPPEARING);
  // The icon already in the grid is turned back to appearing; adding another would show the same
  // torment twice.
  Click(Row("t_a"));
  EXPECT_EQ(IconCount(), 1u);
  EXPECT_EQ(icon->state, DskTormentWidget::APPEARING);
}

TEST_F(TormentSelectionTest, AFileMissingItsWidgetsStillGivesAWorkingWindow) {
  Torment("t_a", 1);
  // Both layouts are removed before opening, because the window and its rows read them when they
  // are made.
  frames->files.erase(DskTormentModifiersFrame::kFrameFile);
  frames->files.erase(DskTormentModifiersWidget::kLayoutFile);
  // Leaves only the lines logged while opening, so the check below shows that the missing files
  // are reported.
  log->Clear();
  DskTormentModifiersFrame& w = Open();
  EXPECT_NE(w.GetOkButton(), nullptr);
  EXPECT_NE(w.GetTormentGrid(), nullptr);
  EXPECT_FALSE(log->lines.empty());
  EXPECT_EQ(Click(Row("t_a")), 0);
  EXPECT_EQ(Press(w.GetOkButton()), 0);
  EXPECT_EQ(*host->delivered, (Names{"t_a"}));
}

TEST_F(TormentSelectionTest, RowsDrawAtTheirPlacesInTheirStateColours) {
  for (int i = 0; i < 3; ++i) Torment("t" + std::to_string(i), 1);
  DskTormentModifiersFrame& w = Open();
  const Names order = RowOrder();
  // Gives the three rows different states: the first chosen, the second selected but not chosen,
  // the third neither.
  Click(Row(order[0]));
  Row(order[1])->SetSelected(true);
  // Drops what was drawn earlier, so the vertices examined come from this one rendering of the
  // list.
  device->ClearLog();
  const Vyr::Point3D<float> at = w.GetPosition();
  // The list sits in the window at (72, 146); its rows stack 60 apart.
  w.GetTormentList()->RenderWidget(0, at, 0);
  const std::vector<d3d9::RecordedVertex> drawn = Drawn();
  struct Expected {
    uint32_t rect, frame;
  } expected[] = {{DskTormentModifiersWidget::kChosenRect, DskTormentModifiersWidget::kChosenHover},
                  {DskTormentModifiersWidget::kPlain, DskTormentModifiersWidget::kChosenHover},
                  {DskTormentModifiersWidget::kPlain, DskTormentModifiersWidget::kPlain}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const float x = at.x + 72, y = at.y + 146 + 60.0f * static_cast<float>(i);
    bool rect = false, frame = false;
    for (const d3d9::RecordedVertex& v : drawn) {
      // The selection rectangle and the hover frame start at the same corner, so only the colour
      // tells them apart. The corner of the second row, for example, is 146 + 60 = 206 below the
      // window's top.
      if (v.x == x && v.y == y && v.color == expected[i].rect) rect = true;
      if (v.x == x && v.y == y && v.color == expected[i].frame) frame = true;
    }
    EXPECT_TRUE(rect);
    EXPECT_TRUE(frame);
  }
}

TEST_F(TormentSelectionTest, TheRowFollowsTheMouseAndTheGamepadFocus) {
  Torment("t_a", 1);
  DskTormentModifiersFrame& w = Open();
  DskTormentModifiersWidget* row = Row("t_a");
  const Vyr::Point3D<float> at = w.GetPosition();
  // A point 100 across and 30 down inside the first row: 72 and 146 are the list's place in the
  // window, and the row is 60 high.
  Input().cursorX = static_cast<int32_t>(at.x + 72 + 100);
  Input().cursorY = static_cast<int32_t>(at.y + 146 + 30);
  Input().keys[1] = Vyr::KEY_PRESSED;
  w.UpdateWidget(0.016, {0, 0, 0});
  // The press lasts for one update only; left set, it could toggle the row again in the next one.
  Input().keys[1] = 0;
  EXPECT_TRUE(row->IsFocused());
  EXPECT_EQ(w.FindHoveredItem(), row);
  EXPECT_TRUE(row->IsChosen()) << "the click reached the window";
  EXPECT_EQ(row->GetHoverFrame()->GetColor().argb, DskTormentModifiersWidget::kChosenHover);
  EXPECT_EQ(row->GetSelectionRect()->GetColor().argb, DskTormentModifiersWidget::kChosenRect);
  // 20 below the window's top is well above the list, which begins at 146, so no row is under the
  // cursor.
  Input().cursorY = static_cast<int32_t>(at.y + 20);
  w.UpdateWidget(0.016, {0, 0, 0});
  EXPECT_FALSE(row->IsFocused());
  EXPECT_EQ(w.FindHoveredItem(), nullptr);
  // The focus is gone but the row is still chosen, and a chosen row keeps this frame colour
  // without the mouse.
  EXPECT_EQ(row->GetHoverFrame()->GetColor().argb, DskTormentModifiersWidget::kChosenHover);

  // Under the gamepad the focus is the window's to set.
  SetPad(true);
  row->SetSelected(true);
  EXPECT_EQ(row->GetHoverFrame()->GetColor().argb, DskTormentModifiersWidget::kPadFocusChosen);
  // The cursor is still away from the row. Under the mouse this update would take the focus off,
  // as it did above; under the gamepad it must stay.
  w.UpdateWidget(0.016, {0, 0, 0});
  EXPECT_TRUE(row->IsFocused());
  SetPad(false);
  row->SetSelected(true);
  EXPECT_EQ(row->GetHoverFrame()->GetColor().argb, DskTormentModifiersWidget::kChosenHover);
  // The frame turns plain only once the row is neither chosen nor selected.
  row->SetChosen(false);
  row->SetSelected(false);
  EXPECT_EQ(row->GetHoverFrame()->GetColor().argb, DskTormentModifiersWidget::kPlain);
}

TEST_F(TormentSelectionTest, TheWheelAndScrollToItemKeepWithinTheList) {
  for (int i = 0; i < 12; ++i) Torment("t" + std::to_string(10 + i), 1);
  DskTormentModifiersFrame& w = Open();
  Vyr::GUIScrollbar* bar = w.GetScrollbar();
  bar->SetSmooth(false);
  const Names order = RowOrder();
  // 12 rows of 60 in a 540-high list: at most 180.
  w.ScrollToItem(Row(order[10]));
  EXPECT_EQ(bar->GetScrollPos(), 120u);  // 600 + 60 - 540
  // Scrolled to 120, the list shows 120 to 660. This row covers 300 to 360, so nothing has to
  // move.
  w.ScrollToItem(Row(order[5]));
  EXPECT_EQ(bar->GetScrollPos(), 120u) << "already shown";
  // This row starts at 60, above the visible part, so the list moves just far enough to put it at
  // the top.
  w.ScrollToItem(Row(order[1]));
  EXPECT_EQ(bar->GetScrollPos(), 60u);
  // Null is accepted and moves nothing: the wheel step below starts from 60.
  w.ScrollToItem(nullptr);
  Input().wheel = -1;
  // One notch down held for 0.05 s moves the list by 100, from 60 to 160. The next update would
  // reach 260 and is held at the limit of 180.
  w.UpdateWidget(0.05, {0, 0, 0});
  EXPECT_EQ(bar->GetScrollPos(), 160u);
  w.UpdateWidget(0.05, {0, 0, 0});
  EXPECT_EQ(bar->GetScrollPos(), 180u);
  EXPECT_EQ(w.GetTormentList()->GetContentOffset(), -180.0f);
  // A positive wheel value scrolls up, and the position stops at 0.
  Input().wheel = 3;
  w.UpdateWidget(0.05, {0, 0, 0});
  EXPECT_EQ(bar->GetScrollPos(), 0u);
  Input().wheel = 0;
}

// ---- host

TEST_F(TormentScreenTest, RibbonsSlideInOneAfterAnotherAndRestLeftWhenDisabled) {
  Torment("t_a", 1);
  DskTormentModifiersGUI& s = OpenScreen();
  // The ribbons wait for the window to be fully open, which Appear brings about.
  EXPECT_FALSE(s.AreRibbonsShown());
  for (int32_t n = 1; n <= 5; ++n) EXPECT_EQ(s.Entries()[n].button->GetLabel(), "Preset " + std::to_string(n));
  Appear();
  ASSERT_TRUE(s.AreRibbonsShown());
  // The file disables them; the first appearance inverts that.
  EXPECT_TRUE(s.Entries()[1].button->IsEnabled());
  s.UpdateWidget(0.1, {0, 0, 0});
  EXPECT_FLOAT_EQ(s.GetOpenTime(), 0.1f);
  // Runs from 0 at f = 0 to 1 at f = 1 and goes slightly past 1 on the way, so a ribbon overshoots
  // its place to the left before it settles.
  auto ease = [](float f) { return 1 + (f - 1) * (f - 1) * (2.70158f * (f - 1) + 1.70158f); };
  // ease(0.3) is about 0.907, so the first ribbon is still some 28 to the right of its place. For
  // the fifth, ease(0.1) is about 0.409, which leaves some 177.
  EXPECT_NEAR(RibbonX(1), BaseX(1) + 300 * (1 - ease(0.3f)), 1e-3);
  EXPECT_NEAR(RibbonX(5), BaseX(5) + 300 * (1 - ease(0.1f)), 1e-3);
  // On the device: each ribbon's drawing starts where the ribbon is, 0.05 s behind the one above.
  std::vector<float> left;
  const Vyr::Point3D<float> column = s.GetRibbons()->GetPosition();
  for (int32_t n = 1; n <= 5; ++n) {
    device->ClearLog();
    s.Entries()[n].button->RenderWidget(0, column, 0);
    float minX = 1e9f;
    // The smallest x among the vertices is the left edge of what the ribbon drew. Only differences
    // between ribbons are compared, so an inset common to all of them does not matter.
    for (const d3d9::RecordedVertex& v : Drawn()) minX = std::min(minX, v.x);
    left.push_back(minX);
  }
  for (int32_t n = 2; n <= 5; ++n)
    EXPECT_NEAR(left[n - 1] - left[0], RibbonX(n) - RibbonX(1), 0.5f) << n;
  EXPECT_GT(left[4], left[0] + 20) << "the fifth is still further out";
  s.Entries()[3].button->SetEnabled(false);
  // One second is long enough for every slide to end. The enabled ribbon rests at its base
  // position and the disabled one 5 to the left of it.
  s.UpdateWidget(1.0, {0, 0, 0});
  EXPECT_FLOAT_EQ(RibbonX(1), BaseX(1));
  EXPECT_FLOAT_EQ(RibbonX(3), BaseX(3) - 5);
}

TEST_F(TormentScreenTest, TheBlockerCountsAsAnOpenFrameFromTheFirstUpdateAndTheWindowNever) {
  Torment("t_a", 1);
  // The counter is static and shared by all frames, so the test compares with its value at the
  // start instead of with zero.
  const int32_t before = Vyr::GUIFrame::PostProcessCount;
  DskTormentModifiersGUI& s = OpenScreen();
  Vyr::GUIFrame* blocker = s.GetInputBlocker();
  ASSERT_NE(blocker, nullptr);
  ASSERT_TRUE(blocker->IsPostProcessActive()) << "the layout fades the background";
  EXPECT_TRUE(blocker->IsPostProcessSuspended());
  EXPECT_EQ(Vyr::GUIFrame::PostProcessCount, before);
  s.UpdateWidget(0.01, {0, 0, 0});
  EXPECT_FALSE(blocker->IsPostProcessSuspended());
  EXPECT_TRUE(s.GetWindow()->IsPostProcessSuspended());
  // Only the blocker is added. The window stays suspended; if it counted too, the sum would be two
  // higher.
  EXPECT_EQ(Vyr::GUIFrame::PostProcessCount, before + 1);
}

TEST_F(TormentScreenTest, SwitchingRibbonsReplacesTheChoiceAndClickingAgainOnlyDeactivates) {
  DskTormentClass* a = Torment("t_a", 1);
  Torment("t_b", 2);
  Torment("t_c", 3);
  // Presets are stored before the screen opens because its entries take them over then. "t_gone"
  // names no torment.
  Data().tormentPresets.presets[2] = {"t_b", "t_gone"};
  Data().tormentPresets.presets[4] = {"t_c"};
  DskTormentModifiersGUI& s = OpenScreen({a});
  Appear();
  window = s.GetWindow();
  // The preset replaces the choice the screen was opened with; it is not added to it.
  EXPECT_EQ(ClickRibbon(4), 0);
  EXPECT_EQ(s.GetActiveRibbonId(), 4);
  EXPECT_TRUE(Row("t_c")->IsChosen());
  EXPECT_FALSE(Row("t_a")->IsChosen());
  EXPECT_TRUE(window->GetSaveButton()->IsEnabled());
  EXPECT_EQ(ClickRibbon(2), 0);
  EXPECT_EQ(s.Entries()[4].param->activeBackground, DskTormentModifiersGUI::kInactiveColour);
  EXPECT_EQ(s.Entries()[2].param->activeBackground, DskTormentModifiersGUI::kActiveColour);
  EXPECT_TRUE(Row("t_b")->IsChosen());
  EXPECT_FALSE(Row("t_c")->IsChosen());
  // Only "t_b" counts; the unknown name costs nothing.
  EXPECT_EQ(window->GetPoints(), 2);
  // The unknown name stays in the preset.
  EXPECT_EQ(s.Entries()[2].preset.count("t_gone"), 1u);
  // A second click on the active ribbon leaves the chosen torments alone but disables Save, as no
  // preset is active to save into.
  EXPECT_EQ(ClickRibbon(2), 0);
  EXPECT_FALSE(window->GetSaveButton()->IsEnabled());
  EXPECT_TRUE(Row("t_b")->IsChosen());
  log->Clear();
  // Without an active ribbon the getter falls back to 1 and logs a line, so the number alone does
  // not prove that ribbon 1 is active.
  EXPECT_EQ(s.GetActiveRibbonId(), 1);
  EXPECT_FALSE(log->lines.empty());
}

TEST_F(TormentScreenTest, APresetOverTheCapIsAppliedInFull) {
  Torment("t_a", 3);
  Torment("t_b", 4);
  Data().unlockData.maxWonTorment = 2;
  Data().tormentPresets.presets[1] = {"t_a", "t_b"};
  DskTormentModifiersGUI& s = OpenScreen();
  Appear();
  // A preset does not pass the cap check that refuses a clicked row: 3 + 4 = 7 is applied against
  // a cap of 3, which leaves -4.
  ClickRibbon(1);
  window = s.GetWindow();
  EXPECT_EQ(window->GetPoints(), 7);
  EXPECT_EQ(Text(window->GetPointsLeftLabel()), "-4");
}

TEST_F(TormentScreenTest, ASavedPresetComesBackWhenTheScreenOpensAgain) {
  Torment("t_a", 1);
  Torment("t_b", 2);
  OpenScreen();
  Appear();
  // The active ribbon decides which preset Save writes, so it is clicked before the torments are
  // chosen.
  ClickRibbon(3);
  Choose("t_a");
  Choose("t_b");
  // Cleared first, so that the flag checked below can only come from the Save press.
  game->SetPendingSave(false);
  Vyr::Event save(&Vyr::GUIEventActivated, DskTormentModifiersFrame::SAVE_ID, window->GetSaveButton());
  window->ProcessEvent(&save);
  EXPECT_TRUE(game->IsPendingSave());
  EXPECT_EQ(Data().tormentPresets.presets[3], (std::set<std::string>{"t_a", "t_b"}));
  host->RemoveObject(screen.Get());
  screen.Reset();
  // Choose made `window` a second reference to the old screen's window; it has to be dropped as
  // well for that window to go.
  window.Reset();

  // Opened without an initial choice, so the rows chosen below come from the stored preset alone.
  DskTormentModifiersGUI& again = OpenScreen();
  EXPECT_EQ(again.Entries()[3].preset, (std::set<std::string>{"t_a", "t_b"}));
  Appear();
  ClickRibbon(3);
  window = again.GetWindow();
  EXPECT_TRUE(Row("t_a")->IsChosen());
  EXPECT_TRUE(Row("t_b")->IsChosen());
  EXPECT_EQ(window->GetPoints(), 3);
}

TEST_F(TormentScreenTest, OkClosesWithinTheCloseTimeAndEscapeDoesNotRestartIt) {
  Torment("t_a", 1);
  DskTormentModifiersGUI& s = OpenScreen();
  Appear();
  Choose("t_a");
  // The window hands the choice up through its parents: the host receives the names and the screen
  // starts its close timer.
  EXPECT_EQ(Press(window->GetOkButton()), 0);
  EXPECT_EQ(*host->delivered, (Names{"t_a"}));
  EXPECT_TRUE(s.IsClosing());
  EXPECT_FLOAT_EQ(s.GetCloseTimer(), 0.325f);
  s.UpdateWidget(0.2, {0, 0, 0});
  Input().keys[27] = Vyr::KEY_PRESSED;
  s.UpdateWidget(0.1, {0, 0, 0});
  Input().keys[27] = 0;
  // 0.325 - 0.2 - 0.1 = 0.025. Had Escape restarted the timer, far more would remain.
  EXPECT_NEAR(s.GetCloseTimer(), 0.025f, 1e-5);
  // This step runs past the remaining 0.025 s, and only then does the window start to disappear.
  // The host hears nothing yet because the window is still attached.
  s.UpdateWidget(0.05, {0, 0, 0});
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
  EXPECT_EQ(host->closed, 0);
}

TEST_F(TormentScreenTest, EscapeClosesWithoutDeliveringAndTheGamepadHearsTheClose) {
  StrongRef<OverlayRecorder> pad(new OverlayRecorder("Gamepad"));
  // The notices go to the gamepad controller among the game's services, so the recorder must be
  // inserted there before the screen opens.
  game->InsertObject(pad.Get(), DuskvaneGame::SERVICES, 1);
  Torment("t_a", 1);
  DskTormentModifiersGUI& s = OpenScreen();
  Appear();
  Input().keys[27] = Vyr::KEY_PRESSED;
  Input().blocked = 1;  // lifted for the check
  s.UpdateWidget(0.01, {0, 0, 0});
  Input().keys[27] = 0;
  // The screen must put the block back after reading the key, or other input would be let through.
  EXPECT_EQ(Input().blocked, 1);
  Input().blocked = 0;
  EXPECT_TRUE(s.IsClosing());
  // Escape sends no choice at all, unlike the window's Cancel button, which sends a null one.
  EXPECT_EQ(host->chosenCount, 0);
  // 0.4 s is longer than the close time of 0.325 s, so a single update ends it.
  s.UpdateWidget(0.4, {0, 0, 0});
  ASSERT_NE(s.GetWindow(), nullptr);
  EXPECT_EQ(s.GetWindow()->GetState(), Vyr::GUIFrame::DISAPPEARING);
  EXPECT_EQ(host->closed, 0);
  // A closed frame detaches itself; the screen then tells its parents it is gone.
  s.RemoveObject(s.GetWindow());
  ASSERT_EQ(s.GetWindow(), nullptr);
  // The screen finds its window gone during an update, and that is when it reports the closing.
  s.UpdateWidget(0.01, {0, 0, 0});
  EXPECT_EQ(host->closed, 1);
  // The screen says when it opens (hero creation) and closes (the screen itself).
  DskTormentModifiersGUI::NotifyGamepad(DskEventTormentModifiers::OPENED, screen.Get());
  // Remembers the address for the comparison below, since the screen is released before the
  // senders are checked.
  Vyr::Object* opened = screen.Get();
  host->RemoveObject(screen.Get());
  screen.Reset();
  EXPECT_EQ(pad->codes, (std::vector<int32_t>{10, 11}));
  // The closing notice carries no sender, so a receiver must be ready for null there.
  EXPECT_EQ(pad->senders, (std::vector<Vyr::Object*>{opened, nullptr}));
  game->RemoveObject(pad.Get());
}

}  // namespace
