// The shared focus areas of the run screens: the GUI area's points from the bars, its focus on
// activation, a disabled button losing the focus, one move per push of the stick; the communication
// area's rows of menu entries, its moves between them and the selector's repeat while held; the
// scoped reading of the pad's buttons and the stick's four directions.
#include "game/screens/gamepad/gui_areas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "game/rules/content/emoticon_class.h"
#include "game/screens/battle_gui/overlay/game_info_bar.h"
#include "game/screens/battle_gui/overlay/game_options_bar.h"
#include "game/screens/common/communication_menu.h"
#include "game/screens/common/communication_menu_selector.h"
#include "game/screens/common/communication_menu_selector_icon.h"
#include "game/screens/run_screens/battle_ended_frame.h"
#include "game/screens/run_screens/reward_gui.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/run_screens/reward_widget.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"
#include "tools/content_builder/dsk_communication_content.h"
#include "tools/content_builder/dsk_reward_screen_content.h"

namespace {

using Vyr::StrongRef;
using Pad = Vyr::VyrController;

// The areas are not handed the GUI: it is created under its instance name once the root exists,
// and they find it from there. Pad mode is switched on in advance, and the tests pass `pad` to
// Update themselves, so it need not be the active controller.
class GuiAreasTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    gui = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
    root->GetInputState().padMode = 1;
  }
  void TearDown() override {
    gui.Reset();
    FreshRootTest::TearDown();
  }
  // The three option buttons in a row at the top right, shown.
  std::vector<Vyr::GUIButton*> ShowOptionButtons() {
    DskGameOptionsBar* bar = gui->GetOptionsBar();
    std::vector<Vyr::GUIButton*> buttons;
    for (size_t i = 0; i < 3; ++i) {
      OptionsBarButton& button = bar->GetButton(i);
      button.shown = true;
      // The buttons are 60 x 60 at x = 1500, 1600 and 1700 with y = 20, so their centres are
      // (1530, 50), (1630, 50) and (1730, 50). The pointer positions in the tests below are chosen
      // from these numbers.
      button.button->SetPosition({1500 + 100.0f * static_cast<float>(i), 20, 0});
      button.button->SetSize({60, 60});
      // Borrowed pointers: the bar's entries hold the buttons, so they last as long as the GUI
      // does.
      buttons.push_back(button.button.Get());
    }
    return buttons;
  }
  void Pointer(int x, int y) {
    root->GetInputState().cursorX = x;
    root->GetInputState().cursorY = y;
  }
  static std::string Current(const GamepadGuiArea& area) {
    const auto current = area.points.GetCurrent();
    // "none" means no current point and "dead" a point whose widget can no longer be reached, so a
    // failed comparison tells the two apart.
    if (!current) return "none";
    auto* widget = current->widget.GetAs<Vyr::GUIWidget>();
    return widget ? widget->GetName() : "dead";
  }
  static void Press(Pad& pad, int button) { pad.buttons[button] = Vyr::KEY_PRESSED | Vyr::KEY_HELD; }

  StrongRef<DskGameCommonGUI> gui;
  Pad pad;
};

TEST_F(GuiAreasTest, WithoutBottomBarOrScreensOnlyTheOptionAndInfoBarsGivePoints) {
  std::vector<Vyr::GUIButton*> buttons = ShowOptionButtons();
  gui->GetOptionsBar()->GetButton(DskGameOptionsBar::ALMANAC).shown = false;
  DskTormentGrid* grid = gui->GetInfoBar()->GetTormentGrid();
  ASSERT_TRUE(grid);
  StrongRef<Vyr::GUIWidget> torment(new Vyr::GUIWidget("torment icon", {30, 20, 0}));
  grid->InsertObject(torment.Get(), Vyr::GUIWidget::WIDGETS, 1);

  struct Case {
    const char* label;
    bool infoShown;
    std::vector<Vyr::Object*> expected;
  } cases[] = {
      {"the info bar hidden: the two shown option buttons", false, {buttons[0], buttons[2]}},
      {"the info bar shown adds its torment icons", true, {buttons[0], buttons[2], torment.Get()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The icon stays in the grid in both cases; the bar's own flag decides whether it gives a
    // point.
    gui->GetInfoBar()->shown = c.infoShown;
    GamepadGuiArea area;
    area.RebuildPoints();
    std::vector<Vyr::Object*> got;
    for (const GamepadFocusPoint& p : area.points.points) {
      got.push_back(p.widget.GetAs<Vyr::Object>());
      EXPECT_EQ(p.layer, GamepadGuiArea::LAYER_BARS);
      EXPECT_FALSE(p.priority);
    }
    // The order counts: the options bar's buttons come first, the info bar's icon after them.
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(GuiAreasTest, ActivatingWithoutAScreenFocusesNothingUntilTheFirstUpdatePicksTheNearest) {
  ShowOptionButtons();
  // (1710, 40) lies inside the third button but off its centre, so the jump to (1730, 50) after
  // the update is visible.
  Pointer(1710, 40);
  GamepadGuiArea area;
  area.SetActive(true);
  EXPECT_EQ(Current(area), "none") << "the battle screen's case: nothing before the stick or a rebuild";
  area.Update(pad);
  EXPECT_EQ(Current(area), "menu_btn") << "the point nearest to the pointer";
  EXPECT_EQ(root->GetInputState().cursorX, 1730) << "the pointer sits on the focused button";
  EXPECT_EQ(root->GetInputState().cursorY, 50);
}

TEST_F(GuiAreasTest, ActivatingOnTheRewardScreenFocusesItsFirstRewardAtOnce) {
  auto* package = new VyrTest::MemoryPackage("reward files");
  root->InsertObject(package, Vyr::Root::PACKAGES);
  std::vector<uint8_t> frame, row;
  ASSERT_TRUE(Vyr::Content::BuildRewardsSummaryFrame(false, frame));
  ASSERT_TRUE(Vyr::Content::BuildRewardsSummaryRow(false, row));
  package->Put(DskBattleEndedFrame::kFrameFile, frame);
  package->Put(DskRewardWidget::kRowFile, row);
  StrongRef<DskRewardGUI> screen(new DskRewardGUI(0, GAME_VARIANT_STANDARD));
  screen->ShowRewardsSummary();
  DskBattleEndedFrame* summary = screen->GetSummaryFrame();
  ASSERT_NE(summary, nullptr);
  summary->SetRewards({DskRewardOption{}, DskRewardOption{}, DskRewardOption{}});
  ASSERT_EQ(summary->GetRowButtons().size(), 3u);
  summary->GetRowButtons()[1]->SetEnabled(false);  // taken already
  summary->SetSkipEnabled(true);

  GamepadGuiArea area;
  // Set before the activation, because the focus is checked right after it with no update in
  // between.
  area.rewardScreen = screen.Get();
  area.SetActive(true);
  const auto current = area.points.GetCurrent();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->widget.Get(), summary->GetRowButtons()[0].Get());
  std::vector<Vyr::Object*> got;
  for (const GamepadFocusPoint& p : area.points.points) {
    got.push_back(p.widget.GetAs<Vyr::Object>());
    EXPECT_EQ(p.layer, GamepadGuiArea::LAYER_ENTRIES);
  }
  EXPECT_EQ(got, (std::vector<Vyr::Object*>{summary->GetRowButtons()[0].Get(), summary->GetRowButtons()[2].Get(),
                                            summary->GetSkipButton()}))
      << "the enabled rows in order, then the skip button";
}

TEST_F(GuiAreasTest, AFocusedButtonThatBecomesDisabledLosesTheFocusOnTheNextUpdate) {
  std::vector<Vyr::GUIButton*> buttons = ShowOptionButtons();
  Pointer(1530, 50);
  GamepadGuiArea area;
  area.SetActive(true);
  area.Update(pad);
  ASSERT_EQ(Current(area), "cards_btn");
  // The pointer still sits at (1530, 50), 100 pixels from the almanac button and 200 from the menu
  // button, so the almanac is the nearest point left.
  buttons[0]->SetEnabled(false);
  area.Update(pad);
  EXPECT_EQ(Current(area), "almanac_btn") << "a disabled button is no place for the focus";
  // Deactivating keeps a usable current point.
  area.SetActive(false);
  EXPECT_EQ(Current(area), "almanac_btn");
}

TEST_F(GuiAreasTest, AHeldStickMovesTheFocusOnceAndAgainOnlyAfterReturningToNeutral) {
  ShowOptionButtons();
  Pointer(1530, 50);
  GamepadGuiArea area;
  area.SetActive(true);
  area.Update(pad);
  ASSERT_EQ(Current(area), "cards_btn");
  // One update per step. The three 1s in a row count as a single push; the later moves, to
  // menu_btn and back with -1, each have a 0 before them to end the push.
  struct Step {
    float stickX;
    const char* expected;
  } steps[] = {{1, "almanac_btn"}, {1, "almanac_btn"}, {1, "almanac_btn"}, {0, "almanac_btn"},
               {1, "menu_btn"},    {0, "menu_btn"},    {-1, "almanac_btn"}};
  int n = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(n++);
    pad.leftStickX = step.stickX;
    area.Update(pad);
    EXPECT_EQ(Current(area), step.expected);
  }
}

TEST_F(GuiAreasTest, TheScopedReaderSeesThisFramesPressesUntilAnActionConsumesTheInput) {
  Vyr::InputState& input = root->GetInputState();
  Press(pad, Pad::BUTTON_A);
  Press(pad, Pad::BUTTON_B);
  pad.buttons[Pad::BUTTON_X] = Vyr::KEY_HELD;
  // The input is already blocked when the reader is made, yet A reads as pressed. Setting the flag
  // again inside the scope hides B, so the reader lifts the old block for its lifetime and still
  // respects a new one.
  input.blocked = 1;
  input.autoUnblock = 0;
  {
    GamepadScopedInput scoped(pad);
    EXPECT_TRUE(scoped.Pressed(Pad::BUTTON_A)) << "a press consumed before the handler still counts";
    EXPECT_FALSE(scoped.Pressed(Pad::BUTTON_X)) << "held, not pressed this frame";
    // An index past the last button answers false instead of reading beyond the array.
    EXPECT_FALSE(scoped.Pressed(Pad::BUTTON_COUNT));
    input.blocked = 1;  // the first action's widget took the click
    EXPECT_FALSE(scoped.Pressed(Pad::BUTTON_B));
  }
  // Checked after the closing brace, when the reader is gone: autoUnblock went in as 0 and comes
  // out as 1.
  EXPECT_EQ(input.blocked, 1);
  EXPECT_EQ(input.autoUnblock, 1);
}

TEST_F(GuiAreasTest, TheStickGivesFourDirectionsFromHalfADeflection) {
  // 0 is no direction, then 1 left, 2 up, 3 right and 4 down. A deflection of exactly 0.5 counts.
  // The axes are measured separately: (0.4, -0.45) is about 0.6 long but gives 0. The longer axis
  // wins, so (0.5, -0.6) is down, and a tie goes to the horizontal one.
  struct Case {
    float x, y;
    int expected;
  } cases[] = {{0.4f, -0.45f, 0}, {-0.5f, 0, 1}, {0, 0.5f, 2}, {0.9f, 0.2f, 3}, {0.5f, -0.6f, 4}, {0.7f, 0.7f, 3}};
  for (const Case& c : cases) {
    pad.leftStickX = c.x, pad.leftStickY = c.y;
    EXPECT_EQ(GetStickDpadDirection(pad), c.expected) << c.x << "," << c.y;
  }
}

// ---- communication

class CommunicationAreaTest : public GuiAreasTest {
 protected:
  void SetUp() override {
    GuiAreasTest::SetUp();
    package = new VyrTest::MemoryPackage("communication files");
    root->InsertObject(package, Vyr::Root::PACKAGES);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Vyr::Content::BuildCommunicationMenu(bytes));
    package->Put(DskCommunicationMenu::kFrameFile, bytes);
  }
  // A menu at (100, 500) in the common GUI whose entries listed in `disabled` are of kind 2.
  DskCommunicationMenu* OpenMenu(std::vector<int> disabled) {
    StrongRef<DskCommunicationMenu> menu(new DskCommunicationMenu("Communication menu"));
    menu->SetPosition({100, 500, 0});
    for (int i = 0; i < menu->GetButtonCount(); ++i)
      menu->SetButton(i, i, "cat0_name", std::find(disabled.begin(), disabled.end(), i) == disabled.end());
    // The GUI keeps the menu alive after the local reference goes; the returned pointer is good
    // until the menu is taken out again.
    gui->InsertObject(menu.Get(), DskGameCommonGUI::GUI_ELEMENTS, 0);
    return menu.Get();
  }
  static Vyr::Point2D<float> Centre(DskCommunicationMenu* menu, int i) {
    auto* widget = menu->GetButton(i).widget.GetAs<Vyr::GUIWidget>();
    // Absolute, because the pointer works in screen coordinates while a button's own position
    // counts from the menu at (100, 500).
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    return {at.x + widget->GetSize().x / 2, at.y + widget->GetSize().y / 2};
  }
  void Stick(float x, float y) { pad.leftStickX = x, pad.leftStickY = y; }

  VyrTest::MemoryPackage* package = nullptr;
};

TEST_F(CommunicationAreaTest, EntriesOfKindTwoAreLeftOutOfBothRows) {
  struct Case {
    std::vector<int> disabled;
    // The kept entries close up, three to the first row and the rest to the second. Without 0 and
    // 4, entries 1, 2 and 3 fill row 0 and row 1 is empty; without 0 to 3, entry 4 is alone in row
    // 0.
    size_t row0, row1;
  } cases[] = {{{}, 3, 2}, {{1}, 3, 1}, {{0, 4}, 3, 0}, {{0, 1, 2, 3}, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.disabled));
    DskCommunicationMenu* menu = OpenMenu(c.disabled);
    GamepadCommunicationArea area;
    area.CollectEntries();
    EXPECT_EQ(area.rows[0].size(), c.row0);
    EXPECT_EQ(area.rows[1].size(), c.row1);
    // The first kept entry leads row 0 at its button's centre.
    int first = 0;
    while (std::find(c.disabled.begin(), c.disabled.end(), first) != c.disabled.end()) ++first;
    ASSERT_FALSE(area.rows[0].empty());
    EXPECT_FLOAT_EQ(area.rows[0][0].x, Centre(menu, first).x);
    EXPECT_FLOAT_EQ(area.rows[0][0].y, Centre(menu, first).y);
    // Taken out so that the next case's area finds its own menu and not this one.
    gui->RemoveObject(menu);
  }
}

TEST_F(CommunicationAreaTest, TheStickMovesOnceBetweenEntriesAndStaysInsideTheRows) {
  DskCommunicationMenu* menu = OpenMenu({});
  GamepadCommunicationArea area;
  area.SetActive(true);
  area.Update(0.016f, pad);
  EXPECT_EQ(area.row, 0);
  EXPECT_EQ(area.index, 1) << "the middle entry of the first row";
  EXPECT_EQ(root->GetInputState().cursorX, static_cast<int>(Centre(menu, 1).x));
  struct Step {
    float x, y;
    int row, index;
  } steps[] = {
      {1, 0, 0, 2},    // right
      {1, 0, 0, 2},    // held: no repeat
      {0, 0, 0, 2},    // neutral
      {1, 0, 0, 2},    // past the row's end: clamped
      {0, 0, 0, 2},
      {0, -1, 1, 1},   // down to the shorter row: clamped to its last entry
      {0, 0, 1, 1},
      {0, -1, 1, 1},   // no row below
      {0, 0, 1, 1},
      {-1, 0, 1, 0},
      {0, 0, 1, 0},
      {0, 1, 0, 0},    // back up
  };
  int n = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(n++);
    Stick(step.x, step.y);
    area.Update(0.016f, pad);
    EXPECT_EQ(area.row, step.row);
    EXPECT_EQ(area.index, step.index);
  }
  const int last = area.row * 3 + area.index;
  EXPECT_EQ(root->GetInputState().cursorX, static_cast<int>(Centre(menu, last).x));
  EXPECT_EQ(root->GetInputState().cursorY, static_cast<int>(Centre(menu, last).y));
  // Leaving and coming back starts over.
  area.SetActive(false);
  area.SetActive(true);
  // Rows are filled by an update, and none has run since the activation. The index was 0 after the
  // steps and is back at the middle, 1.
  EXPECT_TRUE(area.rows[0].empty());
  EXPECT_EQ(area.index, 1);
}

TEST_F(CommunicationAreaTest, AHeldStickMovesTheSelectorOneEntryEvery015Seconds) {
  OpenMenu({});
  std::vector<StrongRef<DskEmoticonClass>> held;
  std::vector<DskEmoticonClass*> emoticons;
  for (int i = 0; i < 12; ++i) {
    held.emplace_back(new DskEmoticonClass("emoticon " + std::to_string(i)));
    emoticons.push_back(held.back().Get());
  }
  StrongRef<DskCommunicationMenuSelector> selector(new DskCommunicationMenuSelector("Message select"));
  // 280 x 200 at (100, 200) puts the selector's centre at (240, 300), where the pointer is
  // expected.
  selector->SetSize({280, 200});
  selector->SetIcons(emoticons);
  selector->SetPosition({100, 200, 0});
  gui->InsertObject(selector.Get(), DskGameCommonGUI::GUI_ELEMENTS, 0);
  // Index of the focused icon in the grid, counting any other member on the way, or -1 if none has
  // the focus.
  auto focused = [&] {
    int i = 0;
    for (Vyr::GUIWidget* item : selector->GetIconGrid()->Widgets().Members()) {
      if (auto* icon = Vyr::Cast<DskCommunicationMenuSelectorIcon>(item); icon && icon->focused) return i;
      ++i;
    }
    return -1;
  };

  GamepadCommunicationArea area;
  area.SetActive(true);
  area.Update(0.05f, pad);
  EXPECT_EQ(area.selector.Get(), selector.Get());
  EXPECT_EQ(focused(), 0) << "the selector's first entry takes the focus";
  EXPECT_EQ(root->GetInputState().cursorX, 240) << "the pointer rests on the selector's centre";
  EXPECT_EQ(root->GetInputState().cursorY, 300);

  Stick(1, 0);
  // Acts at once; the 0.15 s run out on the second 0.075 s frame after, and the frame after that acts.
  const int expected[] = {1, 1, 1, 2, 2, 2, 3};
  int n = 0;
  // The moves come on calls 1, 4 and 7. That is 0.225 s apart and not 0.15 s, because the wait is
  // counted in whole frames and the frame that uses it up does not move yet.
  for (int want : expected) {
    SCOPED_TRACE(n++);
    area.Update(0.075f, pad);
    EXPECT_EQ(focused(), want);
  }
  Stick(0, 0);
  // The last move was one short frame ago, so the push down would still be waiting if a centred
  // stick did not clear the repeat delay.
  area.Update(0.05f, pad);
  Stick(0, -1);  // down: one grid row further
  // Read from the grid so the check holds for any layout: with 4 columns, for instance, entry 3
  // leads to 7, and min keeps the result at the last entry, 11.
  const int columns = static_cast<OrvWidgetGrid*>(selector->GetIconGrid())->GetColumnCount();
  area.Update(0.05f, pad);
  EXPECT_EQ(focused(), std::min(3 + columns, 11));
}

TEST_F(CommunicationAreaTest, BackDeselectsTheMenuAndClosesTheSelector) {
  DskCommunicationMenu* menu = OpenMenu({});
  StrongRef<DskCommunicationMenuSelector> selector(new DskCommunicationMenuSelector("Message select"));
  gui->InsertObject(selector.Get(), DskGameCommonGUI::GUI_ELEMENTS, 0);
  GamepadCommunicationArea area;
  area.SetActive(true);
  // Pressed before the first update, which therefore has to find the menu and the selector and act
  // on the button in one call.
  Press(pad, Pad::BUTTON_B);
  area.Update(0.016f, pad);
  // Closing sets a flag on the selector; the local reference keeps the object there to be read.
  EXPECT_TRUE(selector->remove);
  for (int i = 0; i < menu->GetButtonCount(); ++i) EXPECT_NE(menu->GetButton(i).state, DskCommunicationMenu::SELECTED);
}

}  // namespace
