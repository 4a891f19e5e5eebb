/*
 * Drives a GamepadController one frame at a time and checks its stack of states, whose front is
 * the overlay on top and whose back is the base state of the current screen. Screen, transition,
 * pause and options events go in through ProcessEvent and change the stack at once, including the
 * deactivation of a state that loses the top; activation waits for the next Update with the pad in
 * use. Recording states write their calls into one shared list, so that their exact order can be
 * compared, while the game's own states are told by class and by their log lines. The last two
 * tests run the input toast alone, without a controller.
 */
#include "game/screens/gamepad/gamepad_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/app/simple_group_object.h"
#include "game/screens/characters/character_change_gui.h"
#include "game/screens/characters/character_select_gui.h"
#include "game/screens/characters/character_select_gui_single.h"
#include "game/screens/common/navigator.h"
#include "game/screens/gamepad/character_create_state.h"
#include "game/screens/gamepad/character_selection_state.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/gamepad/gamepad_state_battle.h"
#include "game/screens/pad_input/input_changed_notification.h"
#include "game/screens/gamepad/main_menu_state.h"
#include "game/screens/gamepad/pause_state.h"
#include "game/screens/gamepad/run_summary_state.h"
#include "game/screens/gamepad/gamepad_state_statistics.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/options_window.h"
#include "game/screens/common/pause_window.h"
#include "launcher/app/app.h"
#include "tests/launcher/app/startup_fixture.h"
#include "tests/support/fresh_root.h"

namespace {

using Calls = std::vector<std::string>;

// Writes what the controller does to it into a shared list.
class RecordingState : public GamepadControllerState {
 public:
  // The list is held by reference and is still written to by the destructor, so it has to outlive
  // every state made on it.
  RecordingState(GamepadController* owner, std::string name, Calls& calls)
      : GamepadControllerState(owner), name_(std::move(name)), calls_(calls) {}
  // Written when the last shared pointer goes. A test that keeps its own pointer to a state will
  // not see this entry when the controller drops it.
  ~RecordingState() override { calls_.push_back(name_ + " destroyed"); }
  void Activate() override { calls_.push_back(name_ + " activate"); }
  void Deactivate() override { calls_.push_back(name_ + " deactivate"); }
  // The entry tells whether the state was active at the time, since the controller also updates a
  // top state it has not activated.
  void Update(float) override { calls_.push_back(name_ + (active ? " update" : " update inactive")); }
  bool IsFinished() override { return finished; }
  bool finished = false;

 private:
  std::string name_;
  Calls& calls_;
};

class GamepadControllerTest : public StartupTest::StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    Vyr::GraphicsSettings screen;
    screen.width = 1280;
    screen.height = 720;
    // The size matters to the toast, whose expected position is worked out from it.
    root->VyrInit(screen);  // no window or device hooks: only stored
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    controller = new GamepadController("Gamepad");
    log = new VyrTest::CapturingLogOutput;
    root->InsertObject(log);
  }
  void TearDown() override {
    // Must come before the base teardown and before the members go. Members are destroyed in
    // reverse order, calls before controller, so states still on the stack would otherwise write
    // their "destroyed" entries into a list that is already gone.
    controller.Reset();
    StartupFixture::TearDown();
  }
  // Only changes the input state. The controller notices at its next Update, and no event is sent.
  void SetPad(bool on) { root->GetInputState().padMode = on ? 1 : 0; }
  std::shared_ptr<RecordingState> State(const std::string& name) {
    return std::make_shared<RecordingState>(controller.Get(), name, calls);
  }
  // Null when no toast is showing, so it also serves as the test for one.
  DskInputChangedNotification* Toast() { return Vyr::Cast<DskInputChangedNotification>(controller->GetToast()); }
  // Runs the toast until it has removed itself.
  void EndToast() {
    // The toast is asked for again at every step because its own Update may remove it. A hundred
    // steps of 0.1 s allow 10 s, so a toast that never ends fails the test instead of hanging it.
    for (int i = 0; i < 100 && Toast(); ++i) Toast()->Update(0.1f);
    ASSERT_EQ(Toast(), nullptr);
  }

  // The base state's class, or "none".
  std::string Base() const {
    if (controller->GetStates().empty()) return "none";
    // The base is at the back of the list, however many overlays lie in front of it.
    GamepadControllerState* base = controller->GetStates().back().get();
    if (dynamic_cast<GamepadStateMainMenu*>(base)) return "GamepadStateMainMenu";
    if (dynamic_cast<GamepadCharacterCreate*>(base)) return "GamepadCharacterCreate";
    if (dynamic_cast<GamepadCharacterSelection*>(base)) return "GamepadCharacterSelection";
    if (dynamic_cast<GamepadStateRunSummary*>(base)) return "GamepadStateRunSummary";
    if (dynamic_cast<GamepadStateStatistics*>(base)) return "GamepadStateStatistics";
    if (dynamic_cast<GamepadStateIdle*>(base)) return "GamepadStateIdle";
    return "other";
  }
  void ChangeScreen(DskScreenId to) {
    // The screen being left is the launcher in every call, so the states expected below depend on
    // the new screen alone.
    DskNavigatorScreenChanged changed(SCREEN_LAUNCHER, to);
    EXPECT_EQ(controller->ProcessEvent(&changed), 1);
  }

  OrvApp* app = nullptr;
  VyrTest::CapturingLogOutput* log = nullptr;
  Vyr::StrongRef<GamepadController> controller;
  Calls calls;
};

TEST_F(GamepadControllerTest, ChangesOfTheInputDeviceAreAnnouncedOneToastAtATime) {
  SetPad(true);
  controller->Update(0.016f);  // never at start
  EXPECT_EQ(Toast(), nullptr);
  SetPad(false);
  controller->Update(0.016f);
  ASSERT_NE(Toast(), nullptr);
  EXPECT_EQ(Toast()->mode, DskInputChangedNotification::MOUSE_AND_KEYBOARD);
  // Half of the 1280 width and three quarters of the 720 height set in SetUp.
  EXPECT_EQ(Toast()->GetPosition().x, 640.0f);
  EXPECT_EQ(Toast()->GetPosition().y, 540.0f);
  DskInputChangedNotification* first = Toast();

  // Back and forth while it shows: nothing new, and nothing after it has gone either.
  SetPad(true);
  controller->Update(0.016f);
  SetPad(false);
  controller->Update(0.016f);
  EXPECT_EQ(Toast(), first);
  EndToast();
  controller->Update(0.016f);
  // The device is compared with the one last announced. It ended where that toast had left it, so
  // the switches in between are forgotten.
  EXPECT_EQ(Toast(), nullptr);

  // A change during a toast is announced once it has gone.
  SetPad(true);
  controller->Update(0.016f);
  ASSERT_NE(Toast(), nullptr);
  SetPad(false);
  // The toast on show still blocks a new one, but the difference from the announced device remains
  // and is found by the first Update after it has gone.
  controller->Update(0.016f);
  EndToast();
  controller->Update(0.016f);
  ASSERT_NE(Toast(), nullptr);
  EXPECT_EQ(Toast()->mode, DskInputChangedNotification::MOUSE_AND_KEYBOARD);
}

TEST_F(GamepadControllerTest, TheTopStateIsActiveOnlyWhileTheGamepadIsUsed) {
  // The controller is built with an idle state. The first call removes it, the second meets the
  // empty stack.
  controller->PopState();
  controller->PopState();  // an empty stack stays empty
  controller->PushBaseState(State("base"));
  // Set against the input state on purpose: the pad is not in use, so the Update has to bring this
  // back to false.
  app->gamepad = true;
  controller->Update(0.016f);
  EXPECT_EQ(calls, (Calls{"base update inactive"}));
  EXPECT_FALSE(app->gamepad) << "the application follows the input state";
  calls.clear();
  SetPad(true);
  controller->Update(0.016f);  // no event needed
  EXPECT_EQ(calls, (Calls{"base activate", "base update"}));
  EXPECT_TRUE(app->gamepad);
  calls.clear();

  // An overlay takes over; once finished it is deactivated, updated once more and removed, and the
  // state below takes over in the same frame.
  std::shared_ptr<RecordingState> overlay = State("overlay");
  // The base loses its activity at once, but the overlay becomes active only in the Update that
  // follows.
  controller->PushState(overlay);
  EXPECT_EQ(calls, (Calls{"base deactivate"}));
  controller->Update(0.016f);
  overlay->finished = true;
  calls.clear();
  // Gives up the test's own pointer, so that the controller holds the last one and the removal
  // shows as "overlay destroyed".
  overlay.reset();
  controller->Update(0.016f);
  EXPECT_EQ(calls, (Calls{"overlay deactivate", "overlay update inactive", "overlay destroyed", "base activate",
                          "base update"}));
}

TEST_F(GamepadControllerTest, AFinishedOverlayThatNeverRanIsDroppedWithoutActivation) {
  SetPad(true);
  controller->PushBaseState(State("base"));
  // PushBaseState put the base underneath the idle state, so popping the top leaves the base alone
  // on the stack.
  controller->PopState();  // the construction's idle state
  controller->Update(0.016f);
  std::shared_ptr<RecordingState> empty = State("no window");
  empty->finished = true;
  controller->PushState(empty);
  empty.reset();
  // Also drops the "base deactivate" written by the push, which is why the base is activated a
  // second time in the list below.
  calls.clear();
  controller->Update(0.016f);
  // The state is found finished before it would be activated, so it gets neither an activation nor
  // a deactivation, but still its one last update.
  EXPECT_EQ(calls, (Calls{"no window update inactive", "no window destroyed", "base activate", "base update"}));
}

TEST_F(GamepadControllerTest, ScreenChangesReplaceOnlyTheBaseState) {
  controller->PushState(State("overlay"));
  // The idle state from the construction and the overlay above it.
  ASSERT_EQ(controller->GetStates().size(), 2u);
  DskNavigatorScreenChanged changed(SCREEN_LAUNCHER, SCREEN_MAIN_MENU);
  EXPECT_EQ(controller->ProcessEvent(&changed), 1);
  Vyr::Event started(&DskNavigatorTransitionStartedEvent, 0, nullptr);
  EXPECT_EQ(controller->ProcessEvent(&started), 1);
  ASSERT_EQ(controller->GetStates().size(), 2u);
  EXPECT_NE(dynamic_cast<RecordingState*>(controller->GetStates().front().get()), nullptr);
  // The transition replaced the main menu state with an idle one, which stands in until the next
  // screen is announced.
  EXPECT_NE(dynamic_cast<GamepadStateIdle*>(controller->GetStates().back().get()), nullptr);
  // The pad was never switched on and no Update ran, so an entry here could only come from the
  // replacement disturbing the overlay.
  EXPECT_TRUE(calls.empty());
}

TEST_F(GamepadControllerTest, EachScreenGetsItsBaseState) {
  Vyr::StrongRef<DskCharacterChangeGUI> change(new DskCharacterChangeGUI("unnamed"));
  // The selection state looks for its screen in the application. Without this one the three
  // selection screens in the table would get no base state at all.
  app->InsertObject(change.Get());
  struct Case {
    DskScreenId screen;
    const char* state;
  } cases[] = {{SCREEN_LAUNCHER, "GamepadStateIdle"},
               {SCREEN_MAIN_MENU, "GamepadStateMainMenu"},
               {SCREEN_CHARACTER_CREATE, "GamepadCharacterCreate"},
               {SCREEN_CHARACTER_CHANGE, "GamepadCharacterSelection"},
               {SCREEN_CHARACTER_SELECTION_SINGLE, "GamepadCharacterSelection"},
               {SCREEN_CHARACTER_SELECTION_MULTI, "GamepadCharacterSelection"},
               {SCREEN_BATTLE_SUMMARY, "GamepadStateRunSummary"},
               {SCREEN_STATISTICS, "GamepadStateStatistics"},
               {static_cast<DskScreenId>(14), "GamepadStateIdle"},
               {static_cast<DskScreenId>(-1), "GamepadStateIdle"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    ChangeScreen(c.screen);
    // Each change takes away the base of the case before, so the stack does not grow along the
    // table.
    EXPECT_EQ(controller->GetStates().size(), 1u);
    EXPECT_EQ(Base(), c.state);
  }
  ChangeScreen(SCREEN_CHARACTER_CHANGE);
  auto* selection = dynamic_cast<GamepadCharacterSelection*>(controller->GetStates().back().get());
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(selection->GetScreen(), change.Get());
  // The cast gives the address of the interface part, which need not be that of the object itself.
  EXPECT_EQ(selection->GetSelectGUI(), static_cast<ICharacterSelectGUI*>(change.Get()));
}

TEST_F(GamepadControllerTest, TheSelectionStatePrefersASelectScreenToTheHeroChangeScreen) {
  Vyr::StrongRef<DskCharacterChangeGUI> change(new DskCharacterChangeGUI("unnamed"));
  Vyr::StrongRef<DskCharacterSelectGUISingle> select(new DskCharacterSelectGUISingle("unnamed"));
  app->InsertObject(change.Get());
  // The hero change screen went in first, so taking simply the first match would pick the wrong
  // one.
  app->InsertObject(select.Get());
  ChangeScreen(SCREEN_CHARACTER_SELECTION_SINGLE);
  auto* selection = dynamic_cast<GamepadCharacterSelection*>(controller->GetStates().back().get());
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(selection->GetScreen(), select.Get());
  app->RemoveObject(select.Get());
  // The application and this variable both held the screen. Only when both have let go is it
  // destroyed, and the state must then answer null rather than keep the old address.
  select.Reset();
  EXPECT_EQ(selection->GetScreen(), nullptr) << "the screen is not held";
  EXPECT_EQ(selection->GetSelectGUI(), nullptr);
}

TEST_F(GamepadControllerTest, ASelectionScreenWithoutItsGUILeavesNoBaseStateUntilTheNextChange) {
  std::shared_ptr<RecordingState> overlay = State("overlay");
  controller->PushState(overlay);
  // No selection screen was put into the application, so the idle base is popped and nothing can
  // be built in its place.
  ChangeScreen(SCREEN_CHARACTER_SELECTION_MULTI);
  ASSERT_EQ(controller->GetStates().size(), 1u) << "the idle base went and nothing replaced it";
  EXPECT_EQ(controller->GetStates().front(), overlay);
  SetPad(true);
  controller->Update(0.016f);  // the overlay still works
  EXPECT_EQ(calls, (Calls{"overlay activate", "overlay update"}));
  overlay->finished = true;
  controller->Update(0.016f);
  // The overlay was the only state left, so its end empties the stack.
  EXPECT_TRUE(controller->GetStates().empty());
  controller->Update(0.016f);  // an empty stack is left alone
  // A base can be built on an empty stack too, so the missing screen does no lasting harm.
  ChangeScreen(SCREEN_MAIN_MENU);
  EXPECT_EQ(Base(), "GamepadStateMainMenu");
}

TEST_F(GamepadControllerTest, AScreenChangeOrATransitionUnderAnOverlayKeepsTheOverlayOnTop) {
  SetPad(true);
  ChangeScreen(SCREEN_MAIN_MENU);
  // The screen change only puts the state on the stack. This Update activates it and writes the
  // line looked for next.
  controller->Update(0.016f);
  EXPECT_TRUE(log->Contains("GamepadStateMainMenu activated"));
  std::shared_ptr<RecordingState> overlay = State("overlay");
  controller->PushState(overlay);
  EXPECT_TRUE(log->Contains("GamepadStateMainMenu deactivated"));
  controller->Update(0.016f);
  // Drops the overlay's own activation and update, so that the list stays empty only if the two
  // events below leave it alone.
  calls.clear();

  Vyr::Event started(&DskNavigatorTransitionStartedEvent, 0, nullptr);
  EXPECT_EQ(controller->ProcessEvent(&started), 1);
  ASSERT_EQ(controller->GetStates().size(), 2u);
  EXPECT_EQ(controller->GetStates().front(), overlay);
  EXPECT_EQ(Base(), "GamepadStateIdle");
  ChangeScreen(SCREEN_STATISTICS);
  ASSERT_EQ(controller->GetStates().size(), 2u);
  EXPECT_EQ(controller->GetStates().front(), overlay);
  EXPECT_EQ(Base(), "GamepadStateStatistics");
  EXPECT_TRUE(calls.empty()) << "the overlay was not touched";
  // The new base lies under the overlay, and only the top state is activated.
  EXPECT_FALSE(log->Contains("GamepadStateStatistics activated"));

  controller->PopState();
  // With the overlay gone, the base that was exchanged beneath it is now on top and gets its first
  // activation.
  controller->Update(0.016f);
  EXPECT_TRUE(log->Contains("GamepadStateStatistics activated"));
  // A transition pops the active base with its deactivation.
  EXPECT_EQ(controller->ProcessEvent(&started), 1);
  EXPECT_TRUE(log->Contains("GamepadStateStatistics deactivated"));
  EXPECT_EQ(Base(), "GamepadStateIdle");
  EXPECT_EQ(controller->GetStates().size(), 1u);
}

TEST_F(GamepadControllerTest, TwoPauseEventsLeaveOnePauseStateThatTheOptionsCoverAndAScreenChangeKeeps) {
  SetPad(true);
  controller->Update(0.016f);
  Vyr::StrongRef<DskPauseWindow> window(new DskPauseWindow(true));
  // The common GUI tells of the new window, then once more without it.
  DskEventPauseMenu withWindow(DskEventPauseMenu::IN_RUN, window.Get()), notice(DskEventPauseMenu::IN_RUN);
  EXPECT_EQ(controller->ProcessEvent(&withWindow), 1);
  EXPECT_EQ(controller->ProcessEvent(&notice), 1);
  // Idle at the bottom, then a pause state for each of the two events. The one without a window
  // came last and so lies on top.
  ASSERT_EQ(controller->GetStates().size(), 3u);
  auto* empty = dynamic_cast<GamepadPause*>(controller->GetStates().front().get());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetWindow(), nullptr);
  controller->Update(0.016f);
  ASSERT_EQ(controller->GetStates().size(), 2u) << "the windowless state went at the first update";
  auto* pause = dynamic_cast<GamepadPause*>(controller->GetStates().front().get());
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->GetWindow(), window.Get());
  EXPECT_TRUE(pause->active);
  // One activation in the log means that the state with the window took over within the same
  // Update that dropped the other.
  EXPECT_EQ(log->Count("GamepadPause activated"), 1u) << "the windowless one was never activated";

  // Options opened from the pause menu go above it and give it back when they close.
  Vyr::StrongRef<DskOptionsWindow> options(new DskOptionsWindow(DskOptionsWindow::kName));
  DskEventOptionsWindow opened(DskEventOptionsWindow::OPENED, options.Get());
  // The pause state is deactivated by the event itself. The options state waits for the next
  // Update.
  controller->ProcessEvent(&opened);
  EXPECT_FALSE(pause->active);
  EXPECT_TRUE(log->Contains("GamepadPause deactivated"));
  controller->Update(0.016f);
  EXPECT_TRUE(log->Contains("GamepadOptions activated"));
  // A closing pause event under the options leaves them in place.
  DskEventPauseMenu closed(DskEventPauseMenu::CLOSED);
  controller->ProcessEvent(&closed);
  // Idle, pause and options: the pause state was not on top, so the event removed nothing.
  ASSERT_EQ(controller->GetStates().size(), 3u);
  DskEventOptionsWindow optionsClosed(DskEventOptionsWindow::CLOSED);
  controller->ProcessEvent(&optionsClosed);
  ASSERT_EQ(controller->GetStates().size(), 2u);
  EXPECT_TRUE(log->Contains("GamepadOptions deactivated"));
  controller->Update(0.016f);
  // The second activation of the same pause state, this time on its return from under the options.
  EXPECT_EQ(log->Count("GamepadPause activated"), 2u);

  // A screen change under the pause menu replaces only the base.
  ChangeScreen(SCREEN_BATTLE_SUMMARY);
  ASSERT_EQ(controller->GetStates().size(), 2u);
  // Compares the address, so a pause state that had been built anew would fail here.
  EXPECT_EQ(controller->GetStates().front().get(), pause);
  EXPECT_EQ(Base(), "GamepadStateRunSummary");
  // The same event as before, but now the pause state is on top and goes.
  controller->ProcessEvent(&closed);
  ASSERT_EQ(controller->GetStates().size(), 1u);
  controller->Update(0.016f);
  EXPECT_TRUE(log->Contains("GamepadStateRunSummary activated"));
}

TEST_F(GamepadControllerTest, BothBattleScreensGetTheBattleStateOnTheApplicationsBattleScreen) {
  Vyr::StrongRef<DskBattleGUI> screen(new DskBattleGUI("battle"));
  // The case without a screen has to run first, since the screen stays in the application once it
  // is inserted.
  for (bool withScreen : {false, true}) {
    if (withScreen) app->InsertObject(screen.Get());
    for (int32_t id : {SCREEN_BATTLE_SINGLE, SCREEN_BATTLE_MULTI}) {
      SCOPED_TRACE(testing::Message() << id << (withScreen ? " with" : " without") << " a screen");
      controller->BuildStateForScreen(id);
      auto* built = dynamic_cast<GamepadStateBattle*>(controller->GetStates().back().get());
      ASSERT_NE(built, nullptr);
      // The state finds the battle screen in the application while it is being built, and is built
      // even when there is none.
      EXPECT_EQ(built->battleGui.Get(), withScreen ? screen.Get() : nullptr);
      if (withScreen) continue;
      // No screen: the focus stays at none.
      SetPad(true);
      // Set by hand because the state is updated directly here, without the controller that would
      // activate it.
      built->active = true;
      built->Update(0.01f);
      EXPECT_EQ(built->focus, BattleFocus::None);
    }
  }
  app->RemoveObject(screen.Get());
  controller->BuildStateForScreen(SCREEN_BATTLE_REWARD);
  // The last battle state was at the back, so this also shows that the new screen's state has
  // taken its place.
  EXPECT_EQ(dynamic_cast<GamepadStateBattle*>(controller->GetStates().back().get()), nullptr);
}

TEST_F(GamepadControllerTest, TheIdleStateParksThePointerWhileThePadIsUsed) {
  root->GetInputState().cursorX = 300;
  root->GetInputState().cursorY = 200;
  // The pad is off, so the idle state from the construction leaves the mouse pointer where it is.
  controller->Update(0.016f);
  EXPECT_EQ(root->GetInputState().cursorX, 300);
  SetPad(true);
  controller->Update(0.016f);
  EXPECT_EQ(root->GetInputState().cursorX, 0);
  EXPECT_EQ(root->GetInputState().cursorY, 0);
}

TEST(InputChangedNotification, TheToastAppearsStaysClosesAndRemovesItself) {
  Vyr::StrongRef<Vyr::SimpleGroupObject> parent(new Vyr::SimpleGroupObject("parent"));
  auto* toast = new DskInputChangedNotification("input_changed");
  toast->mode = DskInputChangedNotification::GAMEPAD;
  toast->holdTime = 1.0f;
  // The parent holds the toast from the insertion on. The weak reference is the only way to ask
  // later whether it still exists.
  Vyr::WeakRef alive(toast);
  parent->InsertObject(toast);
  EXPECT_STREQ(toast->GetTextId(), "notif_input_gamepad");

  EXPECT_EQ(toast->Update(0.5f), 1);
  // Half a second of the 2 s appear phase is a quarter, so phase time runs from 0 to 1 and not in
  // seconds.
  EXPECT_FLOAT_EQ(toast->GetPhaseTime(), 0.25f);  // the first frame already counts
  float seconds = 0.5f;
  int result = 1;
  // The limit on the seconds ends the loop if the toast never reports that it is done.
  while (result == 1 && seconds < 10.0f) {
    result = toast->Update(0.5f);
    seconds += 0.5f;
    // The Update just made may have destroyed the toast, so the weak reference has to be asked
    // before the pointer is used.
    if (alive.GetAs<Vyr::Object>() && toast->GetPhase() == DskInputChangedNotification::DISAPPEARING) {
      // 2 s appearing and 1 s shown come before the closing can begin.
      EXPECT_GE(seconds, 3.0f);
    }
  }
  EXPECT_EQ(result, 0);
  EXPECT_FLOAT_EQ(seconds, 4.5f);  // 2 s appearing, 1 s shown, 1 s closing, then the removal frame
  EXPECT_EQ(alive.GetAs<Vyr::Object>(), nullptr);
}

TEST(InputChangedNotification, TheBackdropBarTextAndIconMoveInAndOutOnTheirCurves) {
  using T = DskInputChangedNotification;
  Vyr::StrongRef<T> toast(new T("input_changed"));
  toast->holdTime = 1.0f;
  // Half a second is 0.25 of the appear phase. The bar has the first 0.34 of it and the backdrop
  // the first half, so the bar is at 0.25 / 0.34 of its curve and the backdrop at 0.5. At one
  // second, half the phase, both are complete while the icon is midway on its curve and the text
  // has not started.
  struct Case {
    float elapsed;  // seconds since the first update
    float backdrop, bar, text, icon;
  } cases[] = {
      {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      // 0.25 into the appear phase: backdrop half grown, the bar overshooting open, no text yet, no icon.
      {0.5f, 0.5f, Vyr::EaseBack(0.25f / 0.34f), 0.0f, 0.0f},
      {1.0f, 1.0f, 1.0f, 0.0f, Vyr::EaseBack(0.5f)},
      {2.5f, 1.0f, 1.0f, 1.0f, 1.0f},  // shown
  };
  float at = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    // Update takes the step since the last frame, while the table gives total times, so the first
    // case is a step of zero.
    toast->Update(c.elapsed - at);
    at = c.elapsed;
    EXPECT_NEAR(toast->Progress(T::BACKDROP), c.backdrop, 1e-5f);
    EXPECT_NEAR(toast->Progress(T::BAR), c.bar, 1e-5f);
    EXPECT_NEAR(toast->Progress(T::TEXT), c.text, 1e-5f);
    EXPECT_NEAR(toast->Progress(T::ICON), c.icon, 1e-5f);
  }
  // Closing: the text and icon go first, the bar closes last, the backdrop shrinks in the second half.
  toast->Update(0.5f);
  // Two half seconds make up the whole hold time of 1 s. The step to 2.5 s ran half a second past
  // the appear phase, and that surplus is not counted towards the hold.
  toast->Update(0.5f);
  ASSERT_EQ(toast->GetPhase(), T::DISAPPEARING);
  toast->Update(0.5f);
  EXPECT_NEAR(toast->Progress(T::TEXT), 0.0f, 1e-5f);
  EXPECT_NEAR(toast->Progress(T::ICON), 0.0f, 1e-5f);
  EXPECT_NEAR(toast->Progress(T::BAR), 1.0f, 1e-5f);
  EXPECT_NEAR(toast->Progress(T::BACKDROP), 1.0f, 1e-5f);
  // Stops just short of the end, at 0.99 of the 1 s closing. The bar closes from 0.66 on, so it
  // has done 0.33 of its 0.34 and its curve is read at 1 - 0.33 / 0.34.
  toast->Update(0.49f);
  EXPECT_NEAR(toast->Progress(T::BAR), Vyr::EaseBack(1.0f - 0.33f / 0.34f), 1e-4f);
  EXPECT_LT(toast->Progress(T::BACKDROP), 0.01f);
}

}  // namespace
