// The run summary's pad state on the built summary and run details frames: the pointer on the main-menu
// button, Y continuing and X opening the details, whose focus then takes the input, and the areas of
// the unlock popup and the hero's details.
#include "game/screens/gamepad/run_summary_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "game/screens/almanac/floor_list.h"
#include "game/screens/almanac/floor_widget.h"
#include "game/screens/almanac/run_details_frame.h"
#include "game/rules/content/character_class.h"
#include "game/screens/common/card_list.h"
#include "game/screens/common/card_list_item_widget.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/scrollable_widget_list.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/gamepad/gamepad_state_statistics.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/common/character_details_gui.h"
#include "game/screens/run_screens/run_summary_entry_widget.h"
#include "game/screens/run_screens/run_summary_frame.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "game/screens/run_screens/unlock_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "launcher/app/app.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tools/content_builder/dsk_card_list_content.h"
#include "tools/content_builder/dsk_run_summary_content.h"
#include "tools/content_builder/dsk_scrollable_content.h"
#include "tools/content_builder/dsk_statistics_layouts.h"

namespace {

using Vyr::StrongRef;
using Pad = Vyr::VyrController;
using State = GamepadStateRunSummary;

// Holds a summary screen opened for a lost hero and a pad state that runs when a test calls Update
// on it. No game loop turns here: the state moves through Frame and the screen's clock through
// screen->Update, so a test decides which of the two sees time pass.
class RunSummaryPadTest : public GuiTest::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this check
    // the lines below would go on with a half-built root.
    if (HasFatalFailure()) return;
    package = new VyrTest::MemoryPackage("summary files");
    root->InsertObject(package.Get(), Vyr::Root::PACKAGES);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Vyr::Content::BuildRunSummaryFrame(bytes));
    package->Put(DskRunSummaryFrame::kSingleFrameFile, bytes);
    // The defeat variants of the top piece and of the run details are the ones stored, to go with
    // the lost run opened below.
    ASSERT_TRUE(Vyr::Content::BuildRunSummaryTop(true, bytes));
    package->Put(DskRunSummaryFrame::kTopDefeatFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildScrollableListLayout(bytes));
    package->Put(DskScrollableWidgetList::kLayoutFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildRunSummaryEntryTemplate(bytes));
    package->Put(DskRunSummaryEntryWidget::kTemplateFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildRunDetailsFrame(true, bytes));
    package->Put(DskRunDetailsFrame::kDefeatFrameFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildCardListLayout(bytes));
    package->Put(DskCardList::kLayoutFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildCardListItemLayout(false, bytes));
    package->Put(DskCardListItemWidget::kLayoutFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildFloorList(bytes));
    package->Put(DskFloorList::kLayoutFile, bytes);
    ASSERT_TRUE(Vyr::Content::BuildFloorListItem(bytes));
    package->Put(DskFloorWidget::kLayoutFile, bytes);
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    knight = new DskCharacterClass("knight");
    app = new OrvApp("Duskvane");
    root->InsertObject(app.Get());
    common = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
    app->InsertObject(common.Get());
    navigator = new DskGUINavigator("Navigator");
    // The transition is queued and then run with a zero time step, so the navigator has dealt with
    // it before the summary screen is opened.
    navigator->QueueTransition(new DskGUIScreenTransition(SCREEN_LAUNCHER, SCREEN_BATTLE_SUMMARY));
    navigator->Update(0.0);
    // A lost run, so that leaving goes straight to the main menu.
    hero = new DskCharacterInstanceSingle("hero");
    hero->SetCharacterClass(knight.Get());
    hero->gameVariant = GAME_VARIANT_STANDARD;
    screen = DskRunSummaryGUI::Open(DskRetireSummary::FromHero(hero.Get(), true, true), false, GAME_VARIANT_STANDARD);
    // Both pointers are dereferenced by the tests without further checks, so setup stops here if
    // either is null.
    ASSERT_NE(screen.Get(), nullptr);
    ASSERT_NE(screen->GetFrame(), nullptr);
    controller = new GamepadController("Gamepad");
    state = std::make_shared<State>(controller.Get());
    Input().padMode = 1;
    // The input state belongs to the root and keeps the bare address of a fixture member, so
    // TearDown has to clear it before the fixture goes away.
    Input().activePad = &pad;
    // Whatever the setup logged is dropped, so that IndexOf in the tests finds lines the test
    // itself caused.
    log->Clear();
  }
  // Runs even when an assertion stopped SetUp halfway, so members may still be null here. The
  // shared input state is put back first, and the state goes before the controller it was built
  // from.
  void TearDown() override {
    Input().activePad = nullptr;
    Input().padMode = 0;
    state.reset();
    controller.Reset();
    screen.Reset();
    navigator.Reset();
    // The app may not exist yet if SetUp stopped at one of the layout builders.
    if (app) app->DetachFromParents();
    common.Reset();
    app.Reset();
    hero.Reset();
    knight.Reset();
    game.Reset();
    package.Reset();
    GuiFixture::TearDown();
  }
  static Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }
  // Plays one frame of 0.016 s. The buttons are rebuilt from nothing on each call, so one that is
  // not listed counts as released, and one listed in two calls running counts as two fresh
  // presses. The stick goes back to the centre unless a value is given.
  void Frame(std::vector<int> pressed = {}, float stickY = 0) {
    pad.leftStickY = stickY;
    for (uint8_t& b : pad.buttons) b = 0;
    for (int b : pressed) pad.buttons[b] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    state->Update(0.016f);
  }
  // Gives the index of the first log line containing the text, or the line count when there is
  // none. With five lines a text that was not logged gives 5, so "a before b" also holds when b
  // was never logged; that is why order checks here are often paired with a check of b against the
  // line count.
  size_t IndexOf(const std::string& text) const {
    for (size_t i = 0; i < log->lines.size(); ++i)
      if (log->lines[i].find(text) != std::string::npos) return i;
    return log->lines.size();
  }
  // Expects the cursor on the widget's centre, cut down to whole pixels: a left edge at 100 and a
  // width of 51 give 125.5 and so 125. The assertion on null ends this helper but not the test
  // that called it.
  static void ExpectPointerOn(Vyr::GUIWidget* widget) {
    ASSERT_NE(widget, nullptr);
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    const Vyr::Point2D<float> size = widget->GetSize();
    EXPECT_EQ(Input().cursorX, static_cast<int32_t>(at.x + size.x * 0.5f)) << widget->GetName();
    EXPECT_EQ(Input().cursorY, static_cast<int32_t>(at.y + size.y * 0.5f)) << widget->GetName();
  }
  // Looks the frame up by its class on each call and gives null when none is open, so it serves as
  // the check for both opened and closed details.
  DskRunDetailsFrame* Details() const {
    return Vyr::Cast<DskRunDetailsFrame>(screen->FindObject(nullptr, DskRunDetailsFrame::StaticClass()));
  }

  StrongRef<VyrTest::MemoryPackage> package;
  StrongRef<DuskvaneGame> game;
  StrongRef<DskCharacterClass> knight;
  StrongRef<OrvApp> app;
  // The third test inserts the hero's details and the unlock popup here, and the state notices
  // them on its next Update.
  StrongRef<DskGameCommonGUI> common;
  StrongRef<DskGUINavigator> navigator;
  StrongRef<DskCharacterInstanceBase> hero;
  StrongRef<DskRunSummaryGUI> screen;
  StrongRef<GamepadController> controller;
  std::shared_ptr<State> state;
  Pad pad;
};

TEST_F(RunSummaryPadTest, ThePointerRestsOnTheMainMenuButtonAndYContinues) {
  state->Activate();
  EXPECT_LT(IndexOf("Focus: Summary"), IndexOf("GamepadStateRunSummary activated"));
  EXPECT_LT(IndexOf("GamepadStateRunSummary activated"), log->lines.size());
  EXPECT_EQ(state->GetSummary(), screen.Get());
  EXPECT_EQ(Input().padCursorSpeed, 0);
  Frame();
  EXPECT_EQ(state->area, State::AREA_SUMMARY);
  ExpectPointerOn(screen->GetFrame()->GetBottomButton());

  // The first Y skips the narrator's wait, as the button does; once it is over Y leaves.
  screen->Update(0.5);
  // The press below must fall inside the wait; after it, Y would leave the screen instead of
  // skipping.
  ASSERT_LT(screen->GetElapsed(), DskRunSummaryGUI::kVoicelineDelay);
  Frame({Pad::BUTTON_Y});
  EXPECT_GT(screen->GetFrame()->GetBottomButton()->pressHighlight, 0);
  // Exact equality works because the press sets the clock to the end of the wait rather than
  // adding time to it.
  EXPECT_EQ(screen->GetElapsed(), DskRunSummaryGUI::kVoicelineDelay);
  EXPECT_FALSE(screen->HasLeft());
  // A click that took this frame's input does not hide the pad's press.
  screen->Update(0.5);
  Input().blocked = 1;
  Frame({Pad::BUTTON_Y});
  EXPECT_TRUE(screen->HasLeft());
  EXPECT_EQ(Input().blocked, 1) << "the frame's flag comes back";
  // The state restores the 1 it found, so the test has to clear the flag itself.
  Input().blocked = 0;
  EXPECT_EQ(Details(), nullptr) << "Y opens nothing";

  state->Deactivate();
  EXPECT_EQ(state->area, State::AREA_NONE);
  EXPECT_LT(IndexOf("Left: Summary"), IndexOf("GamepadStateRunSummary deactivated"));
}

TEST_F(RunSummaryPadTest, XOpensTheRunDetailsWhoseFocusTakesTheInputUntilTheyClose) {
  state->Activate();
  Frame({Pad::BUTTON_X});
  EXPECT_GT(screen->GetFrame()->GetDetailsButton()->pressHighlight, 0);
  DskRunDetailsFrame* details = Details();
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->GetName(), "Run Summary");

  // The press opens the frame, but the area changes on the next Update. Clearing the log in
  // between shows that the switch lines come from that second frame.
  log->Clear();
  Frame();
  EXPECT_EQ(state->area, State::AREA_DETAILS);
  ASSERT_NE(state->detailsFocus, nullptr);
  EXPECT_EQ(state->detailsFocus->GetFrame(), details);
  EXPECT_LT(IndexOf("Left: Summary"), IndexOf("Enter: GamepadStateStatisticsRunDetails"));
  EXPECT_LT(IndexOf("Enter: GamepadStateStatisticsRunDetails"), log->lines.size());
  ExpectPointerOn(details->GetCloseButton());

  // Neither button acts here while the details are open; their focus moves with the stick.
  const float elapsed = screen->GetElapsed();
  // The screen's own Update is not called in this test, so a changed clock could come from nothing
  // but the Y press.
  Frame({Pad::BUTTON_Y, Pad::BUTTON_X});
  EXPECT_EQ(screen->GetElapsed(), elapsed);
  EXPECT_EQ(Details(), details) << "one details frame";
  ExpectPointerOn(details->GetCloseButton());
  // A positive stick value is up, which leads from the close button to the cards.
  Frame({}, 1);
  EXPECT_EQ(state->detailsFocus->area, GamepadStateStatisticsRunDetails::AREA_CARDS);

  // Removing the frame by hand stands for closing it. The bare pointer is not used after this.
  screen->RemoveObject(details);
  log->Clear();
  Frame();
  EXPECT_EQ(state->area, State::AREA_SUMMARY);
  EXPECT_EQ(state->detailsFocus, nullptr);
  EXPECT_LT(IndexOf("Leave: GamepadStateStatisticsRunDetails"), IndexOf("Focus: Summary"));
  EXPECT_LT(IndexOf("Focus: Summary"), log->lines.size());
  ExpectPointerOn(screen->GetFrame()->GetBottomButton());
}

TEST_F(RunSummaryPadTest, TheHerosDetailsDropTheAreaAndTheUnlockPopupTakesIt) {
  state->Activate();
  Frame();
  StrongRef<DskCharacterDetailsGUI> heroDetails(new DskCharacterDetailsGUI("Character details"));
  common->InsertObject(heroDetails.Get());
  log->Clear();
  Frame({Pad::BUTTON_Y, Pad::BUTTON_X});
  EXPECT_EQ(state->area, State::AREA_NONE);
  EXPECT_LT(IndexOf("Left: Summary"), log->lines.size());
  // An accepted Y would have put the clock at exactly the delay, so a smaller value shows that the
  // press was not taken.
  EXPECT_LT(screen->GetElapsed(), DskRunSummaryGUI::kVoicelineDelay) << "no continue";
  EXPECT_EQ(Details(), nullptr);
  common->RemoveObject(heroDetails.Get());
  Frame();
  EXPECT_EQ(state->area, State::AREA_SUMMARY);

  StrongRef<DskUnlockFrame> unlock(new DskUnlockFrame("Unlock"));
  common->InsertObject(unlock.Get());
  log->Clear();
  Frame({Pad::BUTTON_Y});
  EXPECT_EQ(state->area, State::AREA_UNLOCK);
  EXPECT_EQ(state->unlockFrame.GetAs<DskUnlockFrame>(), unlock.Get());
  EXPECT_LT(IndexOf("Left: Summary"), IndexOf("Focus: Unlock"));
  EXPECT_LT(screen->GetElapsed(), DskRunSummaryGUI::kVoicelineDelay) << "Y belongs to the summary's area";
  // The local reference keeps the popup alive, so the state has to drop it because it left the
  // common GUI, not because it was destroyed. The same object is inserted again further down.
  common->RemoveObject(unlock.Get());
  log->Clear();
  Frame();
  EXPECT_EQ(state->area, State::AREA_SUMMARY);
  EXPECT_EQ(state->unlockFrame.GetAs<DskUnlockFrame>(), nullptr);
  EXPECT_LT(IndexOf("Left: Unlock"), IndexOf("Focus: Summary"));

  // A popup that comes over the open run details leaves them the area: Y, the popup's own OK key,
  // does not continue the summary beneath.
  Frame({Pad::BUTTON_X});
  ASSERT_NE(Details(), nullptr);
  // The order is the reverse of the case above: the details were open before the popup came, and
  // so they keep the area.
  common->InsertObject(unlock.Get());
  Frame({Pad::BUTTON_Y});
  EXPECT_EQ(state->area, State::AREA_DETAILS);
  EXPECT_NE(state->detailsFocus, nullptr);
  EXPECT_LT(screen->GetElapsed(), DskRunSummaryGUI::kVoicelineDelay) << "no continue under the popup";
  common->RemoveObject(unlock.Get());
}

}  // namespace
