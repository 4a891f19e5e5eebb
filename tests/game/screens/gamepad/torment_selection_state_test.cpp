// The torment screen's pad state on the built screen: the list's highlight under a held stick, the
// ways into the bottom buttons and the ribbons and back, and the face and shoulder buttons.
#include "game/rules/run/torment_manager.h"
#include "game/screens/gamepad/torment_selection_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/gui_inner_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/torment_screens/torment_modifiers_widget.h"
#include "tests/game/screens/torment_screens/torment_screen_fixture.h"

namespace {

using namespace TormentScreenFixture;
using Pad = Vyr::VyrController;
using State = GamepadTormentSelection;

class TormentPadTest : public TormentScreenTest {
 protected:
  void SetUp() override {
    TormentScreenTest::SetUp();
    if (HasFatalFailure()) return;
    controller = new GamepadController("Gamepad");
    SetPad(true);
    Input().activePad = &pad;
  }
  void TearDown() override {
    Input().activePad = nullptr;
    state.reset();
    controller.Reset();
    TormentScreenTest::TearDown();
  }
  // The screen with `rows` torments of one point each, open, and its state as the controller pushes it.
  void OpenWithPad(int rows) {
    for (int i = 0; i < rows; ++i) Torment("t_" + std::string(1, static_cast<char>('a' + i)), 1);
    OpenScreen();
    Appear();
    window = screen->GetWindow();
    DskEventTormentModifiers opened(DskEventTormentModifiers::OPENED, screen.Get());
    controller->ProcessEvent(&opened);
    state = std::dynamic_pointer_cast<State>(controller->GetStates().front());
    ASSERT_NE(state, nullptr);
    controller->Update(0.016f);
    ASSERT_TRUE(state->active);
  }
  // One frame of the state with the stick at (x, y) and the buttons pressed this frame.
  void Frame(float x, float y, std::vector<int> pressed = {}, float dt = 0.016f) {
    pad.leftStickX = x;
    pad.leftStickY = y;
    for (uint8_t& b : pad.buttons) b = 0;
    for (int b : pressed) pad.buttons[b] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    state->Update(dt);
  }
  void Centre() { Frame(0, 0); }
  // The index of the highlighted row, -1 for none.
  int Highlighted() {
    for (size_t i = 0; i < window->Items().size(); ++i)
      if (window->Items()[i].second->IsFocused()) return static_cast<int>(i);
    return -1;
  }
  uint32_t FrameColour(int row) { return window->Items()[row].second->GetHoverFrame()->GetColor().argb; }
  Vyr::GUIButton* RightMostEnabled() {
    Vyr::GUIButton* best = nullptr;
    for (Vyr::GUIButton* b :
         {window->GetOkButton(), window->GetCancelButton(), window->GetSaveButton(), window->GetClearButton()})
      if (b->IsEnabled() && (!best || b->GetPosition().x > best->GetPosition().x)) best = b;
    return best;
  }
  Vyr::GUIWidget* TopRibbon() {
    Vyr::GUIWidget* top = nullptr;
    for (auto& [id, entry] : screen->Entries())
      if (!top || entry.button->GetPosition().y < top->GetPosition().y) top = entry.button.Get();
    return top;
  }
  // Down from the last row into the buttons, then the first step takes the right-most one.
  void ToButtons(int rows) {
    Frame(0, -1);
    for (int i = 0; i < rows; ++i) Frame(0, -1, {}, 0.2f);
    ASSERT_EQ(state->GetArea(), State::AREA_BUTTONS);
    Frame(0, -1);
    Centre();
  }

  Pad pad;
  StrongRef<GamepadController> controller;
  std::shared_ptr<State> state;
};

TEST_F(TormentPadTest, AHeldStickWalksTheListEveryStepAndPassesIntoTheRightMostButton) {
  OpenWithPad(3);
  EXPECT_EQ(state->GetArea(), State::AREA_LIST);
  // The first frame finds no highlight and puts it on the first row.
  Centre();
  EXPECT_EQ(Highlighted(), 0);
  const auto [cx, cy] = state->PointerTarget();
  EXPECT_EQ(Input().cursorX, static_cast<int32_t>(cx)) << "the pointer rests on the window's centre";
  EXPECT_EQ(Input().cursorY, static_cast<int32_t>(cy));
  // The push's own frame does not move; the next one does, then again only after 0.15 s.
  Frame(0, -1);
  EXPECT_EQ(Highlighted(), 0);
  Frame(0, -1, {}, 0.016f);
  EXPECT_EQ(Highlighted(), 1);
  EXPECT_EQ(FrameColour(0), DskTormentModifiersWidget::kPlain) << "the row left shows its plain colour";
  Frame(0, -1, {}, 0.1f);
  EXPECT_EQ(Highlighted(), 1);
  Frame(0, -1, {}, 0.06f);
  EXPECT_EQ(Highlighted(), 2);
  // Past the last row the buttons take over with the highlight hidden but kept.
  Frame(0, -1, {}, 0.2f);
  EXPECT_EQ(state->GetArea(), State::AREA_BUTTONS);
  EXPECT_EQ(Highlighted(), 2);
  EXPECT_EQ(FrameColour(2), DskTormentModifiersWidget::kPlain);
  Frame(0, -1);
  EXPECT_EQ(state->GetCurrentButton(), RightMostEnabled());
  for (const Vyr::WeakRef& b : state->GetButtons())
    EXPECT_TRUE(b.GetAs<Vyr::GUIButton>()->IsEnabled()) << "disabled buttons are left out";
  // Up goes back to the list and shows the highlight again.
  Centre();
  Frame(0, 1);
  EXPECT_EQ(state->GetArea(), State::AREA_LIST);
  EXPECT_NE(FrameColour(2), DskTormentModifiersWidget::kPlain);
}

TEST_F(TormentPadTest, LeftReachesTheRibbonsFromTheListAndFromTheFirstButtonAndRightReturns) {
  OpenWithPad(2);
  Centre();
  Frame(-1, 0);
  EXPECT_EQ(state->GetArea(), State::AREA_RIBBONS);
  Frame(-1, 0);
  EXPECT_EQ(state->GetCurrentRibbon(), TopRibbon()) << "the top ribbon first";
  ASSERT_EQ(state->GetRibbons().size(), screen->Entries().size());
  Centre();
  Frame(0, -1);
  EXPECT_EQ(state->GetCurrentRibbon(), state->GetRibbons()[1].GetAs<Vyr::GUIWidget>());
  Frame(0, -1);
  EXPECT_EQ(state->GetCurrentRibbon(), state->GetRibbons()[1].GetAs<Vyr::GUIWidget>()) << "a held push moves once";
  Centre();
  Frame(0, 1);
  Centre();
  Frame(0, 1);
  EXPECT_EQ(state->GetCurrentRibbon(), TopRibbon()) << "nothing above the top";
  Centre();
  Frame(1, 0);
  EXPECT_EQ(state->GetArea(), State::AREA_LIST);
  EXPECT_EQ(Highlighted(), 0);

  // In the buttons, a held left walks one button at a time and leaves from the left-most one.
  Centre();
  ToButtons(2);
  const size_t count = state->GetButtons().size();
  ASSERT_GE(count, 2u);
  for (size_t i = 1; i < count; ++i) {
    Frame(-1, 0);
    Frame(-1, 0);
    EXPECT_EQ(state->GetCurrentButton(), state->GetButtons()[count - 1 - i].GetAs<Vyr::GUIWidget>());
    Centre();
  }
  Frame(1, 0);
  EXPECT_EQ(state->GetCurrentButton(), state->GetButtons()[1].GetAs<Vyr::GUIWidget>());
  Centre();
  Frame(-1, 0);
  Centre();
  Frame(-1, 0);
  EXPECT_EQ(state->GetArea(), State::AREA_RIBBONS);
}

TEST_F(TormentPadTest, TheFaceAndShoulderButtonsChooseConfirmSaveClearAndCancel) {
  OpenWithPad(2);
  Centre();
  Frame(0, 0, {Pad::BUTTON_A});
  EXPECT_TRUE(window->Items()[0].second->IsChosen()) << "A toggles the highlighted torment";
  EXPECT_EQ(FrameColour(0), DskTormentModifiersWidget::kPadFocusChosen);
  ASSERT_TRUE(window->GetClearButton()->IsEnabled());
  Frame(0, 0, {Pad::BUTTON_RIGHT_SHOULDER});
  EXPECT_FALSE(window->Items()[0].second->IsChosen());
  EXPECT_FALSE(window->GetClearButton()->IsEnabled());
  EXPECT_GT(window->GetClearButton()->pressHighlight, 0);
  window->GetClearButton()->pressHighlight = 0;
  Frame(0, 0, {Pad::BUTTON_RIGHT_SHOULDER});
  EXPECT_EQ(window->GetClearButton()->pressHighlight, 0) << "a disabled Clear does nothing";

  Vyr::GUIButton* save = window->GetSaveButton();
  save->SetEnabled(false);
  Frame(0, 0, {Pad::BUTTON_LEFT_SHOULDER});
  EXPECT_EQ(save->pressHighlight, 0) << "a disabled Save does nothing";
  save->SetEnabled(true);
  Frame(0, 0, {Pad::BUTTON_LEFT_SHOULDER});
  EXPECT_GT(save->pressHighlight, 0);

  Frame(0, 0, {Pad::BUTTON_A});
  Frame(0, 0, {Pad::BUTTON_Y});
  ASSERT_TRUE(host->delivered.has_value());
  EXPECT_EQ(host->delivered->size(), 1u);
  EXPECT_GT(window->GetOkButton()->pressHighlight, 0);
  // B cancels from any area.
  Frame(-1, 0);
  ASSERT_EQ(state->GetArea(), State::AREA_RIBBONS);
  const int chosen = host->chosenCount;
  Frame(-1, 0, {Pad::BUTTON_B});
  EXPECT_EQ(host->chosenCount, chosen + 1);
  EXPECT_FALSE(host->delivered.has_value());
  EXPECT_GT(window->GetCancelButton()->pressHighlight, 0);
}

TEST_F(TormentPadTest, ACommonWindowStopsTheInputAndTheStateLeavesWithItsScreen) {
  StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  OpenWithPad(2);
  StrongRef<Vyr::GUIFrame> popup(new Vyr::GUIFrame("popup"));
  common->InsertObject(popup.Get(), DskGameCommonGUI::GUI_ELEMENTS);
  const int chosen = host->chosenCount;
  Frame(0, 0, {Pad::BUTTON_B});
  EXPECT_EQ(host->chosenCount, chosen) << "no input while the common GUI shows a window";
  Centre();
  common->RemoveObject(popup.Get());
  // Without the gamepad the state is left inactive; with it again, the area is re-entered.
  SetPad(false);
  controller->Update(0.016f);
  EXPECT_FALSE(state->active);
  SetPad(true);
  controller->Update(0.016f);
  EXPECT_TRUE(state->active);

  Frame(0, 0, {Pad::BUTTON_B});
  EXPECT_EQ(host->chosenCount, chosen + 1);

  host->RemoveObject(screen.Get());
  screen.Reset();
  EXPECT_TRUE(state->IsFinished());
  controller->Update(0.016f);
  EXPECT_EQ(controller->GetStates().size(), 1u) << "a finished state leaves at the next update";
  EXPECT_TRUE(log->Contains("GamepadTormentSelection deactivated"));
  common.Reset();
}

}  // namespace
