// The main menu's pad state on the built menu frame: the first focus, one move per push, the Twitch
// button's refocus rule, the areas of the statistics frame, the Twitch and feedback windows and the
// game-mode chooser with their log lines, and the wait under the disclaimer; the chooser's own focus
// walks its play buttons and the back button.
#include "game/screens/gamepad/main_menu_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/pad_emulator.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "game/screens/almanac/statistics_frame.h"
#include "game/screens/common/game_mode_gui.h"
#include "game/screens/common/game_mode_option_widget.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/navigator.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/disclaimer_window.h"
#include "game/screens/run_screens/twitch_email_window.h"
#include "launcher/app/app.h"
#include "launcher/services/feedback_window.h"
#include "launcher/services/side_button.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/storage/memory_package.h"
#include "tools/content_builder/dsk_menu_frames.h"
#include "tools/content_builder/dsk_twitch_frames.h"

namespace {

using Vyr::StrongRef;
using Pad = Vyr::VyrController;
using Menu = DskMainMenuGUI;
using State = GamepadStateMainMenu;
namespace Content = Vyr::Content;

// Sets up the application around the menu: the game, the app with the common GUI and side button
// in it, the controller and an active pad. Menu and state are left out, because OpenMenu makes a
// state that the tests update by hand, while one test lets the controller build it.
class MainMenuPadTest : public GuiTest::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // A fatal failure in the base SetUp ends that function only, so this one has to stop by itself
    // before it uses the root.
    if (HasFatalFailure()) return;
    package = new VyrTest::MemoryPackage("menu files");
    // The package goes in first: the menu, the chooser and the windows are built from these files
    // when a test opens them.
    root->InsertObject(package.Get(), Vyr::Root::PACKAGES);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Content::BuildMainMenuFrame(bytes));
    package->Put(Menu::kFrameFile, bytes);
    ASSERT_TRUE(Content::BuildGameModeBackground(bytes));
    package->Put(DskGameModeGUI::kBackgroundFile, bytes);
    ASSERT_TRUE(Content::BuildGameModeLayout(false, bytes));
    package->Put(DskGameModeGUI::kLayoutFile, bytes);
    ASSERT_TRUE(Content::BuildGameModeCard(false, bytes));
    package->Put(DskGameModeOptionWidget::kLayoutFile, bytes);
    ASSERT_TRUE(Content::BuildGameModeCard(true, bytes));
    package->Put(DskGameModeOptionWidget::kDisabledLayoutFile, bytes);
    ASSERT_TRUE(Content::BuildDisclaimerFrame(false, bytes));
    package->Put(DskDisclaimerWindow::kLayout, bytes);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> twitch;
    ASSERT_TRUE(Content::BuildTwitchWindowFiles(twitch));
    for (auto& [name, file] : twitch) package->Put(name, file);
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    // Endless may be played: both cards are enabled.
    game->GetDuskvaneData().gameModeFlag = true;
    app = new OrvApp("Duskvane");
    root->InsertObject(app.Get());
    common = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
    app->InsertObject(common.Get());
    side = new OrvSideButton("feedback_button", 1);
    app->InsertObject(side.Get());
    app->SetFeedbackButton(side.Get());
    controller = new GamepadController("Gamepad");
    Input().padMode = 1;
    // The pad is a plain member, so TearDown has to take its address out of the input state again.
    Input().activePad = &pad;
  }
  void TearDown() override {
    Input().activePad = nullptr;
    Input().padMode = 0;
    // The state goes before the controller it was made with. `app` is tested below because SetUp
    // may have stopped before creating it.
    state.reset();
    controller.Reset();
    if (app) app->DetachFromParents();
    menu.Reset();
    side.Reset();
    common.Reset();
    app.Reset();
    game.Reset();
    package.Reset();
    GuiFixture::TearDown();
  }
  static Vyr::InputState& Input() { return Vyr::Root::Get()->GetInputState(); }

  // The menu in the application and its state activated, the pointer where nothing lies right of it
  // (the first, unpushed search keeps the first button).
  void OpenMenu() {
    menu = new Menu("Main Menu");
    app->InsertObject(menu.Get());
    // Built and activated by hand, without going through the controller, so nothing but Frame
    // updates it.
    state = std::make_shared<State>(controller.Get());
    state->Activate();
    Input().cursorX = static_cast<int32_t>(root->GetSettings().DesignWidth());
    Input().cursorY = 0;
  }
  // One frame of the state with the stick at (x, y) and `pressed` pressed this frame.
  void Frame(float x = 0, float y = 0, std::vector<int> pressed = {}) {
    pad.leftStickX = x;
    pad.leftStickY = y;
    // Rewritten on each call, so a press lasts one frame unless the next call lists the button
    // again.
    for (uint8_t& b : pad.buttons) b = 0;
    for (int b : pressed) pad.buttons[b] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    state->Update(0.016f);
  }
  Vyr::Object* Focused() const {
    return state->menuFocus.current ? state->menuFocus.current->widget.GetAs<Vyr::Object>() : nullptr;
  }
  Vyr::GUIButton* Button(Menu::Button id) const { return menu->GetButton(id); }
  // Sends the menu the event of a used button, which opens its screen without moving the focus or
  // touching the pad.
  void Activate(Menu::Button id) {
    Vyr::Event activated(&Vyr::GUIEventActivated, id, Button(id));
    menu->ProcessEvent(&activated);
  }
  // Returns the number of lines when the text is missing. An order check with EXPECT_LT therefore
  // fails if the earlier line is absent, and comparing with lines.size() tells whether a line is
  // there at all.
  size_t IndexOf(const std::string& text) const {
    for (size_t i = 0; i < log->lines.size(); ++i)
      if (log->lines[i].find(text) != std::string::npos) return i;
    return log->lines.size();
  }
  static void ExpectPointerOn(Vyr::GUIWidget* widget) {
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    const Vyr::Point2D<float> size = widget->GetSize();
    EXPECT_EQ(Input().cursorX, static_cast<int32_t>(at.x + size.x * 0.5f)) << widget->GetName();
    EXPECT_EQ(Input().cursorY, static_cast<int32_t>(at.y + size.y * 0.5f)) << widget->GetName();
  }
  // First child of the class under any name, or null, which the tests use to show that a window
  // did not open.
  template <class T>
  static T* ChildOf(Vyr::Object* parent) {
    return Vyr::Cast<T>(parent->FindObject(nullptr, T::StaticClass()));
  }

  StrongRef<VyrTest::MemoryPackage> package;
  StrongRef<DuskvaneGame> game;
  StrongRef<OrvApp> app;
  StrongRef<DskGameCommonGUI> common;
  StrongRef<OrvSideButton> side;
  StrongRef<GamepadController> controller;
  StrongRef<Menu> menu;
  std::shared_ptr<State> state;
  Pad pad;
};

TEST_F(MainMenuPadTest, TheFirstFocusIsMultiplayerAndAHeldStickMovesOncePerPush) {
  OpenMenu();
  EXPECT_TRUE(log->Contains("GamepadStateMainMenu activated"));
  // With a speed of 0 the stick does not push the pointer about; the state places it on the
  // focused button.
  EXPECT_EQ(Input().padCursorSpeed, 0);
  EXPECT_EQ(state->GetMenu(), menu.Get());
  Frame();
  ASSERT_EQ(Focused(), Button(Menu::MULTIPLAYER)) << "the centred stick builds the points and focuses";
  ExpectPointerOn(Button(Menu::MULTIPLAYER));
  EXPECT_EQ(side->shownTime, 2.0f) << "the side button stays out on the menu";

  // Down moves once; held, or pulled back only inside the dead zone, it stays.
  Frame(0, -1);
  EXPECT_EQ(Focused(), Button(Menu::STATISTICS));
  for (float y : {-1.0f, -1.0f, -0.45f, -0.2f}) {
    Frame(0, y);
    EXPECT_EQ(Focused(), Button(Menu::STATISTICS)) << y;
  }
  // -0.45 and -0.2 made no move but ended the push, so no fully centred frame is needed before
  // this one.
  Frame(0, -1);
  EXPECT_EQ(Focused(), Button(Menu::ALMANAC)) << "a new push after the dead zone";
  Frame(0, 1);
  EXPECT_EQ(Focused(), Button(Menu::ALMANAC)) << "turned without centring: still the same push";
  Frame();
  Frame(0, 1);
  EXPECT_EQ(Focused(), Button(Menu::STATISTICS));
  ExpectPointerOn(Button(Menu::STATISTICS));
  EXPECT_EQ(state->lastFocus.GetAs<Vyr::Object>(), Button(Menu::STATISTICS));

  // A disabled button is passed over.
  Button(Menu::ALMANAC)->SetEnabled(false);
  // The centred frame ends the upward push. The next one starts at the statistics button and has
  // to skip the almanac to reach the options.
  Frame();
  Frame(0, -1);
  EXPECT_EQ(Focused(), Button(Menu::OPTIONS));
}

TEST_F(MainMenuPadTest, AfterTheTwitchButtonHadTheFocusTheNextPushFocusesTheFirstButton) {
  OpenMenu();
  Frame();
  ASSERT_EQ(Focused(), Button(Menu::MULTIPLAYER));
  Frame(1, 0);
  ASSERT_EQ(Focused(), Button(Menu::TWITCH)) << "the Twitch button is the only one right of the column";
  Frame();

  // X opens the Twitch window; the state hands it the focus and hides the side button.
  Frame(0, 0, {Pad::BUTTON_X});
  auto* window = ChildOf<DskTwitchEmailWindow>(common.Get());
  ASSERT_NE(window, nullptr);
  log->Clear();
  // The window opened during the last frame; the state notices it on this one, and the cleared log
  // holds the lines of that switch alone.
  Frame();
  EXPECT_EQ(state->area, State::AREA_TWITCH);
  EXPECT_LT(IndexOf("Left: Menu"), IndexOf("Focus: Twitch"));
  EXPECT_LT(IndexOf("Focus: Twitch"), log->lines.size());
  EXPECT_EQ(side->shownTime, -1.0f);
  // The e-mail box joins the window's pad targets.
  Vyr::PadNavigationList* navigation = window->GetNavigation();
  ASSERT_NE(navigation, nullptr);
  // The box is positioned within its window, so the two are added to get the target's corner.
  const Vyr::Point3D<float> box = window->GetPosition() + window->GetInputBox()->GetPosition();
  EXPECT_TRUE(std::any_of(navigation->targets.begin(), navigation->targets.end(),
                          [&](const Vyr::PadNavigationTarget& t) { return t.left == box.x && t.top == box.y; }));
  Frame(0, 0, {Pad::BUTTON_X});
  EXPECT_EQ(Vyr::Cast<DskTwitchEmailWindow>(common->FindObject(nullptr, DskTwitchEmailWindow::StaticClass())), window)
      << "X acts on the menu only";

  // Closed, the menu refocuses the Twitch button; the next push goes to the first button, not on from it.
  common->RemoveObject(window);
  log->Clear();
  Frame();
  EXPECT_EQ(state->area, State::AREA_MENU);
  EXPECT_LT(IndexOf("Leave: Twitch"), IndexOf("Focus: Menu"));
  EXPECT_EQ(Focused(), Button(Menu::TWITCH));
  // This push spends itself on bringing the focus back to the first button. After a centred frame,
  // down goes one on to the statistics.
  Frame(-1, 0);
  EXPECT_EQ(Focused(), Button(Menu::MULTIPLAYER));
  Frame();
  Frame(0, -1);
  EXPECT_EQ(Focused(), Button(Menu::STATISTICS)) << "from there the pushes move again";
}

TEST_F(MainMenuPadTest, TheStatisticsFrameTakesTheFocusAndTheSameButtonHasItAgainAfterwards) {
  OpenMenu();
  Frame();
  Frame(0, -1);
  ASSERT_EQ(Focused(), Button(Menu::STATISTICS));
  Frame();
  Activate(Menu::STATISTICS);
  auto* statistics = ChildOf<DskStatisticsFrame>(menu.Get());
  ASSERT_NE(statistics, nullptr);
  log->Clear();
  // X comes in the same frame as the switch. The area has to change before the menu's buttons are
  // read, or X would open the Twitch window behind the statistics.
  Frame(0, 0, {Pad::BUTTON_X});
  EXPECT_EQ(state->area, State::AREA_STATISTICS);
  EXPECT_LT(IndexOf("Left: Menu"), IndexOf("Focus: Statistics"));
  EXPECT_LT(IndexOf("Focus: Statistics"), log->lines.size());
  EXPECT_EQ(ChildOf<DskTwitchEmailWindow>(common.Get()), nullptr);

  // Nothing tells the state that the frame is gone; it finds out on its next update.
  menu->RemoveObject(statistics);
  log->Clear();
  Frame();
  EXPECT_EQ(state->area, State::AREA_MENU);
  EXPECT_LT(IndexOf("Leave: Statistics"), IndexOf("Focus: Menu"));
  EXPECT_EQ(Focused(), Button(Menu::STATISTICS));
}

TEST_F(MainMenuPadTest, TheControllerBuildsTheStateAndAfterAnIdleSpellTheSameButtonHasTheFocus) {
  menu = new Menu("Main Menu");
  app->InsertObject(menu.Get());
  controller->BuildStateForScreen(SCREEN_MAIN_MENU);
  state = std::dynamic_pointer_cast<State>(controller->GetStates().back());
  ASSERT_NE(state, nullptr);
  Input().cursorX = static_cast<int32_t>(root->GetSettings().DesignWidth());
  Input().cursorY = 0;
  // One controller update both activates the state and runs its first frame.
  controller->Update(0.016);
  ASSERT_TRUE(state->active);
  ASSERT_EQ(Focused(), Button(Menu::MULTIPLAYER));
  pad.leftStickY = -1;
  controller->Update(0.016);
  pad.leftStickY = 0;
  controller->Update(0.016);
  ASSERT_EQ(Focused(), Button(Menu::STATISTICS));

  // Idle, the state leaves the menu (remembering the button); active again it comes back to it.
  Input().padMode = 0;
  log->Clear();
  controller->Update(0.016);
  EXPECT_EQ(state->area, State::AREA_NONE);
  EXPECT_LT(IndexOf("GamepadStateMainMenu deactivated"), IndexOf("Left: Menu"));
  EXPECT_EQ(state->lastFocus.GetAs<Vyr::Object>(), Button(Menu::STATISTICS));
  // Drops the current point, and the pointer goes to (0, 0) below. What brings the statistics
  // button back is then the remembered lastFocus, not a leftover point or nearness to the pointer.
  state->menuFocus.SetCurrent(std::nullopt);
  Input().padMode = 1;
  Input().cursorX = Input().cursorY = 0;
  controller->Update(0.016);
  EXPECT_EQ(state->area, State::AREA_MENU);
  EXPECT_EQ(Focused(), Button(Menu::STATISTICS));
  ExpectPointerOn(Button(Menu::STATISTICS));
}

TEST_F(MainMenuPadTest, WhileTheDisclaimerIsOpenTheMenuNeitherSwitchesNorReadsThePad) {
  OpenMenu();
  Frame();
  ASSERT_EQ(Focused(), Button(Menu::MULTIPLAYER));
  StrongRef<DskDisclaimerWindow> disclaimer(new DskDisclaimerWindow("Disclaimer"));
  app->InsertObject(disclaimer.Get());
  // Opens the statistics frame behind the disclaimer, a switch that has to wait until the
  // disclaimer is gone.
  Activate(Menu::STATISTICS);
  log->Clear();
  Frame();
  // A push, X and View at once: a move, the Twitch window and the feedback window would be the
  // result if the pad were read.
  Frame(0, -1, {Pad::BUTTON_X, Pad::BUTTON_BACK});
  EXPECT_EQ(state->area, State::AREA_MENU);
  EXPECT_EQ(Focused(), Button(Menu::MULTIPLAYER));
  EXPECT_EQ(IndexOf("Left: Menu"), log->lines.size());
  EXPECT_EQ(ChildOf<OrvFeedbackWindow>(app.Get()), nullptr);
  app->RemoveObject(disclaimer.Get());
  Frame();
  EXPECT_EQ(state->area, State::AREA_STATISTICS);
}

TEST_F(MainMenuPadTest, ViewOpensTheFeedbackWindowWhichThenHasTheFocus) {
  OpenMenu();
  Frame();
  Frame(0, 0, {Pad::BUTTON_BACK});
  auto* feedback = ChildOf<OrvFeedbackWindow>(app.Get());
  ASSERT_NE(feedback, nullptr);
  EXPECT_EQ(feedback->GetName(), "feedback");
  log->Clear();
  // The second press comes as the focus goes to the feedback window, and may not open another.
  Frame(0, 0, {Pad::BUTTON_BACK});
  EXPECT_EQ(state->area, State::AREA_FEEDBACK);
  EXPECT_LT(IndexOf("Left: Menu"), IndexOf("Focus: Feedback"));
  EXPECT_EQ(ChildOf<OrvFeedbackWindow>(app.Get()), feedback) << "one window";
  app->RemoveObject(feedback);
  Frame();
  EXPECT_EQ(state->area, State::AREA_MENU);
}

TEST_F(MainMenuPadTest, TheGameModeChooserHasTheFocusWhileItIsOpen) {
  OpenMenu();
  Frame();
  Activate(Menu::SINGLEPLAYER);
  auto* chooser = ChildOf<DskGameModeGUI>(menu.Get());
  ASSERT_NE(chooser, nullptr);
  log->Clear();
  // The frame that switches areas also gives the chooser to gameModeFocus, activates it and
  // focuses the first mode's play button, with the stick centred throughout.
  Frame();
  EXPECT_EQ(state->area, State::AREA_GAMEMODE);
  EXPECT_LT(IndexOf("Left: Menu"), IndexOf("Focus: Gamemode"));
  EXPECT_TRUE(state->gameModeFocus.active);
  EXPECT_EQ(state->gameModeFocus.GetGUI(), chooser);
  EXPECT_EQ(state->gameModeFocus.GetLastOption(), chooser->GetOptions()[0]->GetPlayButton());
  Frame(0, 0, {Pad::BUTTON_B});
  EXPECT_TRUE(chooser->IsCloseRequested());
  // B merely requests the close; the chooser leaves the menu in its own update. The pointer is not
  // used after this, as the chooser may be gone.
  chooser->UpdateWidget(0.016f, {});
  log->Clear();
  Frame();
  EXPECT_EQ(state->area, State::AREA_MENU);
  EXPECT_LT(IndexOf("Leave: Gamemode"), IndexOf("Focus: Menu"));
  EXPECT_FALSE(state->gameModeFocus.active);
  EXPECT_EQ(Focused(), Button(Menu::MULTIPLAYER));
}

// Runs the chooser's focus without menu or state: `focus` is given its chooser and made active by
// hand, which the main menu state does otherwise. The inherited menu and state stay empty.
class GameModeFocusTest : public MainMenuPadTest {
 protected:
  void SetUp() override {
    MainMenuPadTest::SetUp();
    if (HasFatalFailure()) return;
    chooser = new DskGameModeGUI("Game Mode Selection");
    holder = new Vyr::GUIWidget("menu widgets");
    holder->InsertObject(chooser.Get());
    focus.gameModeGUI = chooser.Get();
    focus.active = true;
  }
  void TearDown() override {
    holder.Reset();
    chooser.Reset();
    MainMenuPadTest::TearDown();
  }
  // One input call, with the buttons cleared first as in Frame. A push counts once until the stick
  // has been centred, which is why the tests put Push(0, 0) between moves.
  void Push(float x, float y, std::vector<int> pressed = {}) {
    pad.leftStickX = x;
    pad.leftStickY = y;
    for (uint8_t& b : pad.buttons) b = 0;
    for (int b : pressed) pad.buttons[b] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    focus.HandleInput(pad);
  }
  Vyr::GUIButton* Play(size_t option) const { return chooser->GetOptions()[option]->GetPlayButton(); }

  StrongRef<DskGameModeGUI> chooser;
  StrongRef<Vyr::GUIWidget> holder;
  GamepadGameModeFocus focus;
};

TEST_F(GameModeFocusTest, PushesWalkTheModesWithoutWrappingAndDropToTheBackButton) {
  // The steps below rely on this: index 0 is standard, index 1 endless, and both can be reached.
  ASSERT_EQ(chooser->GetOptions().size(), 2u);
  ASSERT_EQ(chooser->GetOptions()[0]->GetName(), "standard");
  ASSERT_TRUE(Play(0)->IsEnabled() && Play(1)->IsEnabled());
  Vyr::GUIButton* back = chooser->GetBackButton();
  struct Step {
    float x, y;
    int expected;  // 0 standard, 1 endless, 2 back
  };
  // Going up from the back button, x picks the mode: 0 counts as right and gives endless, while
  // -0.4, too small to be a push of its own, still gives standard.
  const Step steps[] = {
      {1, 0, 0},      // the first call only focuses the first mode
      {0, 0, 0},  {1, 0, 1},     {0, 0, 1},  {1, 0, 1},   // right, then right again stays
      {0, 0, 1},  {0, -1, 2},    {0, 0, 2},  {0, 1, 1},   // down to back; straight up to the last mode
      {0, 0, 1},  {0, -1, 2},    {0, 0, 2},  {-0.4f, 1, 0},  // up leaning left: the first mode
      {0, 0, 0},  {-1, 0, 0},    {0, 0, 0},  {0, 1, 0},   // left and up from the first mode: nowhere
      {0, 0, 0},  {0, -1, 2},    {0, -1, 2}, {1, 0, 2},   // held, then turned without centring: no move
      {0, 0, 2},  {-1, 0, 0},    {0, 0, 0},  {0, -1, 2},  // left from back: the first mode
      {0, 0, 2},  {1, 0, 1},                              // right from back: the last mode
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    Push(steps[i].x, steps[i].y);
    Vyr::GUIButton* expected = steps[i].expected == 2 ? back : Play(static_cast<size_t>(steps[i].expected));
    // Fatal, because a step starts from where the one before ended.
    ASSERT_EQ(focus.GetLastOption(), expected) << "step " << i;
    ExpectPointerOn(expected);
  }
  EXPECT_FALSE(chooser->IsCloseRequested());
  // The focus is on endless at this point, so B asks the chooser to close from there and lights
  // the back button without having moved to it.
  Push(0, 0, {Pad::BUTTON_B});
  EXPECT_TRUE(chooser->IsCloseRequested());
  EXPECT_GT(back->pressHighlight, 0);
}

TEST_F(GameModeFocusTest, WithEndlessLockedOnlyStandardIsReachedAndInactiveItDoesNothing) {
  Play(1)->SetEnabled(false);
  focus.active = false;
  // Inactive, the call neither takes a first focus nor reads B.
  Push(0, 0, {Pad::BUTTON_B});
  EXPECT_EQ(focus.GetLastOption(), nullptr);
  EXPECT_FALSE(chooser->IsCloseRequested());
  focus.active = true;
  Push(0, 0);
  ASSERT_EQ(focus.GetLastOption(), Play(0));
  Push(1, 0);
  EXPECT_EQ(focus.GetLastOption(), Play(0)) << "the locked mode is no target";
  Push(0, 0);
  Push(0, -1);
  Push(0, 0);
  // Leaning right would name endless; with that locked, the last enabled mode is standard again.
  Push(0.3f, 1);
  EXPECT_EQ(focus.GetLastOption(), Play(0)) << "up from back: the last enabled mode";
  // The focused button gone, the next call focuses the first enabled mode again.
  Play(0)->SetEnabled(false);
  // Forgets the focused button, so the next call searches afresh; with both modes disabled it
  // finds none and leaves the focus empty.
  focus.lastOption = Vyr::WeakRef();
  Push(0, 0);
  EXPECT_EQ(focus.GetLastOption(), nullptr) << "no mode enabled: no focus";
}

}  // namespace
