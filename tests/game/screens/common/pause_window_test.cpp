// The pause window on the frame the content builder writes, inside the common overlay with a
// navigator and an application: abandoning by screen across an interface reload, leaving to the
// main menu or to the abandon prompt, retiring with and without a hero, the pad's Start and the
// feedback tab.
#include "game/screens/common/pause_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/pad_emulator.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/save_manager2.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/navigator.h"
#include "game/screens/common/retire_character_frame.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/gamepad/pause_state.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/close_run_event.h"
#include "game/screens/common/game_common_gui.h"
#include "launcher/achievements/avatar_button.h"
#include "launcher/achievements/avatar_widgets.h"
#include "launcher/achievements/window_achievements.h"
#include "launcher/achievements/window_avatars.h"
#include "launcher/app/app.h"
#include "launcher/core/mod_config.h"
#include "launcher/services/feedback_window.h"
#include "launcher/services/side_button.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/engine/storage/save_test_classes.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_overlay_frames.h"
#include "tools/content_builder/dsk_retire_frames.h"

namespace {

using Vyr::StrongRef;

// Each test gets a fresh application, navigator and common overlay, and drives the pause window by
// events, by updates with a pad, or through its prompt. A test first moves the navigator to a
// screen and then opens the window, because what the window allows and where it leaves from depend
// on the current screen. The window only queues a transition; the navigator takes it up on its
// next update, so the tests update it before they look for one. The overlay, the navigator and the
// root's input state are shared by all steps of a test, so loops remove the old window before
// opening the next, and a test's own pad is taken out of the input state at its end.
class PauseWindowTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so without this check
    // the code below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    std::vector<uint8_t> pause, large, retire, abandon;
    // The flag picks the normal or the large frame. Both are stored, since a change of the text
    // size makes the window import the other one.
    ASSERT_TRUE(Vyr::Content::BuildPauseMenuFrame(false, pause));
    ASSERT_TRUE(Vyr::Content::BuildPauseMenuFrame(true, large));
    // Here the first flag tells the retire prompt (false) from the abandon prompt (true); each
    // goes under its own layout name.
    ASSERT_TRUE(Vyr::Content::BuildRetirePromptFrame(false, false, retire));
    ASSERT_TRUE(Vyr::Content::BuildRetirePromptFrame(true, false, abandon));
    package->Put(Vyr::Content::kPauseMenuFrame, pause);
    package->Put(Vyr::Content::kPauseMenuFrameLarge, large);
    package->Put(DskRetireCharacterFrame::kRetireLayout, retire);
    package->Put(DskRetireCharacterFrame::kAbandonLayout, abandon);
    // The launcher windows the pause window swaps in need a frame file, or they give themselves up.
    for (const char* file : {OrvWindowAvatars::kFrameFile, OrvWindowAchievements::kFrameFile}) {
      // A frame without any widgets is enough, because the tests look only at the name of these
      // windows and at how they are swapped in.
      StrongRef<Vyr::VectorFile> bytes(new Vyr::VectorFile());
      StrongRef<Vyr::GUIFrame> empty(new Vyr::GUIFrame("layout"));
      ASSERT_TRUE(empty->Export(0, bytes.Get()));
      package->Put(file, bytes->Bytes());
    }
    // Retiring writes the hero's dead save into the profile's folder.
    saves = Vyr::SaveManager2::Get();
    // The path is set before the profile is inserted and made current, so the profile works on the
    // scratch folder from the start.
    saves->SetSavePath(VyrTest::MakeScratchFolder("pause_window").string());
    profile = new SaveTest::TestProfile("Player");
    saves->InsertObject(profile.Get(), Vyr::SaveManager2::PROFILES);
    saves->SetCurProfile(profile.Get());
    app = new OrvApp("Duskvane");
    feedback = new OrvSideButton("feedback", 1);
    // The tab is both a child of the application and registered as its feedback button; the tests
    // follow it through this reference.
    app->InsertObject(feedback.Get());
    app->SetFeedbackButton(feedback.Get());
    game = new DuskvaneGame(DuskvaneGame::kInstanceName);
    navigator = new DskGUINavigator("GUI Navigator");
    gui = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
    // The overlay has to hang in the application, where the tests later look for it beside the
    // main menu and the feedback tab.
    app->InsertObject(gui.Get());
    // Cleared last, so that log counts cover the test body and not the set-up; a check for zero
    // lines would otherwise depend on what was logged here.
    log->Clear();
  }
  void TearDown() override {
    // The configuration is a singleton that outlives the fixture. Resetting it here also covers a
    // test that stopped early at an assertion.
    DuskvaneConfig::Instance()->skipFadeTransitions = 0;
    // The references are released in the reverse order of their creation, users before what they
    // use, and all of them before the base takes the renderer down.
    gui.Reset();
    navigator.Reset();
    game.Reset();
    feedback.Reset();
    app.Reset();
    profile.Reset();
    RenderFixture::TearDown();
  }
  // The transition is built without fade arguments, so one update completes it, which the last
  // line checks. That assertion ends only this helper on failure; the calling test goes on.
  void GoTo(DskScreenId screen) {
    StrongRef<DskGUIScreenTransition> to(new DskGUIScreenTransition(navigator->GetCurrentScreen(), screen));
    navigator->QueueTransition(to.Get());
    navigator->Update(0.016f);
    ASSERT_EQ(navigator->GetCurrentScreen(), screen);
  }
  // The window as the common overlay opens it on the current screen.
  DskPauseWindow* Open() {
    gui->OpenPauseMenu();
    // Input blocked up to here must not count as consumed in the first update a test runs.
    root->GetInputState().blocked = 0;
    DskPauseWindow* window = Window();
    EXPECT_NE(window, nullptr);
    // EXPECT_NE does not stop the function, so the null case needs its own guard; callers then
    // assert on the returned pointer.
    if (window) {
      // State and progress are set by hand to skip the opening animation, so a later DISAPPEARING
      // can come only from what the test does.
      window->SetState(Vyr::GUIFrame::OPEN);
      window->SetProgress(1);
    }
    return window;
  }
  // The search goes by class with no name, and the tests rely on null when no pause window is in
  // the overlay.
  DskPauseWindow* Window() { return Vyr::Cast<DskPauseWindow>(gui->FindObject(nullptr, DskPauseWindow::StaticClass())); }
  DskRetireCharacterFrame* Prompt() {
    return Vyr::Cast<DskRetireCharacterFrame>(gui->FindObject(nullptr, DskRetireCharacterFrame::StaticClass()));
  }
  // Sends the window the activation of one of its controls, with the control's id and the control
  // as sender, so no mouse or layout is involved. The result is the window's own: 0 means it
  // consumed the event.
  int Activate(DskPauseWindow* window, int32_t id) {
    Vyr::Event activated(&Vyr::GUIEventActivated, id, window->GetControl(static_cast<DskPauseWindow::EventId>(id)));
    return window->ProcessEvent(&activated);
  }
  // The overlay's hero; with hit points, also its battle component.
  DskCharacterInstanceSingle* GiveHero(std::optional<int16_t> hitPoints) {
    StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));
    // This asks whether a value was given, not whether it is zero: GiveHero(0) builds a battle
    // component with 0 hit points, a fallen hero, while an empty optional builds no component at
    // all.
    if (hitPoints) {
      StrongRef<DskCharacterDungeonComponent> dungeon(new DskCharacterDungeonComponent("Dungeon Component"));
      dungeon->hitPoints = *hitPoints;
      hero->InsertObject(dungeon.Get(), DskCharacterInstanceBase::COMPONENTS, 1);
    }
    gui->InsertObject(hero.Get(), DskGameCommonGUI::CHARACTER);
    // The local reference ends here, so the returned pointer is good only as long as the overlay
    // keeps the hero.
    return hero.Get();
  }
  // Null means either that no transition is active or that the active one is of another class. A
  // transition just queued does not show until the navigator is updated.
  DskGUIScreenTransition* Queued() { return dynamic_cast<DskGUIScreenTransition*>(navigator->GetActiveTransition()); }
  void UpdateNavigator() { navigator->Update(0.016f); }

  StrongRef<Vyr::SaveManager2> saves;
  StrongRef<SaveTest::TestProfile> profile;
  StrongRef<OrvApp> app;
  StrongRef<OrvSideButton> feedback;
  StrongRef<DuskvaneGame> game;
  StrongRef<DskGUINavigator> navigator;
  StrongRef<DskGameCommonGUI> gui;
};

TEST_F(PauseWindowTest, TheControlsComeFromTheFrameAndAbandoningSurvivesAnInterfaceReload) {
  // The two screens cover both answers: abandoning is enabled in the single battle and disabled on
  // the statistics screen, and the reload must change neither.
  for (const auto& [screen, allowed] : {std::pair{SCREEN_BATTLE_SINGLE, true}, std::pair{SCREEN_STATISTICS, false}}) {
    SCOPED_TRACE(ScreenIdToString(screen));
    // The second round would otherwise find the first round's window by class.
    if (DskPauseWindow* old = Window()) gui->RemoveObject(old);
    // The size is set before the window opens, because it decides which frame is imported. The
    // first round leaves it at 2, so the second has to put it back to 1.
    game->GetDuskvaneData().settings.CurrentProfile().textUiSize = 1;
    GoTo(screen);
    DskPauseWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(log->Count("not found, creating"), 0u) << "every control is in the frame";
    EXPECT_EQ(window->GetName(), "Dsk Pause");
    // The loop relies on the ids running without a gap from AVATAR to RESUME. Each control must
    // carry its own id, since that is how an activation is told apart.
    for (int id = DskPauseWindow::AVATAR; id <= DskPauseWindow::RESUME; ++id)
      EXPECT_EQ(window->GetControl(static_cast<DskPauseWindow::EventId>(id))->GetEventId(), id);
    EXPECT_NE(window->GetAvatarButton()->GetParentCount(), 0u) << "the avatar is the frame's own";
    EXPECT_EQ(window->GetButton(DskPauseWindow::ABANDON)->IsEnabled(), allowed);
    const float normalWidth = window->GetSize().x;

    game->GetDuskvaneData().settings.CurrentProfile().textUiSize = 2;
    // The window handles the change in place: the same object is kept and only its content is
    // replaced, so the pointer stays good below.
    Vyr::Event reload(&OrvEventUISettingsChanged, 0, nullptr);
    window->ProcessEvent(&reload);
    EXPECT_GT(window->GetSize().x, normalWidth) << "the large frame is imported";
    EXPECT_EQ(window->GetName(), "Dsk Pause");
    EXPECT_EQ(window->GetButton(DskPauseWindow::ABANDON)->IsEnabled(), allowed);
    // The button is asked for again after the reload. One still bound to the old frame would have
    // lost its parent by now.
    EXPECT_NE(window->GetButton(DskPauseWindow::RESUME)->GetParentCount(), 0u) << "bound to the new frame";
    std::vector<Vyr::Object*> children;
    window->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
    // Controls left over from the old frame would push the count above four.
    EXPECT_EQ(children.size(), 4u) << "the old controls went with the reload";
  }
}

TEST_F(PauseWindowTest, LeavingWithALivingHeroGoesToTheMainMenuWithoutAsking) {
  // No battle component and 5 hit points both count as a living hero; 0 hit points is the case
  // that asks first.
  for (std::optional<int16_t> hitPoints : {std::optional<int16_t>{}, std::optional<int16_t>{5}}) {
    SCOPED_TRACE(hitPoints ? "with a battle" : "outside a battle");
    GoTo(SCREEN_BATTLE_SINGLE);
    if (DskCharacterInstanceBase* old = gui->GetCharacter()) gui->RemoveObject(old);
    GiveHero(hitPoints);
    DskPauseWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Activate(window, DskPauseWindow::LEAVE), 0);
    EXPECT_EQ(Prompt(), nullptr);
    EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
    // Before this update the transition is only queued and Queued() would return null.
    UpdateNavigator();
    DskGUIScreenTransition* leave = Queued();
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(leave->from, SCREEN_BATTLE_SINGLE);
    EXPECT_EQ(leave->to, SCREEN_MAIN_MENU);
    EXPECT_EQ(leave->fade, FADE_OVERLAY);
    EXPECT_EQ(leave->fadeOutTime, 0.6f);
    EXPECT_EQ(leave->fadeInTime, 0.6f);
    // Fading out and in takes 0.6 + 0.6 = 1.2 seconds, about 24 steps of 0.05. The limit of 100
    // lets a transition that never ends fail the next check instead of hanging the test.
    for (int frame = 0; frame < 100 && navigator->GetActiveTransition(); ++frame) navigator->Update(0.05f);
    EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_MAIN_MENU);
    gui->RemoveObject(window);
  }
}

TEST_F(PauseWindowTest, LeavingWithSkippedFadesSwitchesAtOnceToANewMainMenu) {
  DuskvaneConfig::Instance()->skipFadeTransitions = 1;
  GoTo(SCREEN_LOCATION);
  // A plain object plays the screen being left. The reference keeps it alive after the application
  // drops it, so its parent count can still be read.
  StrongRef<Vyr::AppObject> oldScreen(new Vyr::AppObject("Location"));
  app->InsertObject(oldScreen.Get());
  DskPauseWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Activate(window, DskPauseWindow::LEAVE);
  UpdateNavigator();
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_MAIN_MENU) << "no fade: the switch is the first update";
  EXPECT_EQ(navigator->GetActiveTransition(), nullptr);
  EXPECT_EQ(oldScreen->GetParentCount(), 0u) << "the screens left go";
  // The application had no main menu before, so one found here was created by the switch.
  auto* menu = Vyr::Cast<DskMainMenuGUI>(app->FindObject(nullptr, DskMainMenuGUI::StaticClass()));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetName(), "Main Menu");
  EXPECT_NE(app->FindObject(nullptr, DskGameCommonGUI::StaticClass()), nullptr) << "the overlay stays above";
}

TEST_F(PauseWindowTest, LeavingWithAFallenHeroOnlyAsksToAbandon) {
  GoTo(SCREEN_BATTLE_SINGLE);
  DskCharacterInstanceSingle* hero = GiveHero(0);
  DskPauseWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // Counted before the prompt appears, so that an event added by asking or by cancelling would
  // show as a difference.
  const size_t events = hero->GetEventLog().size();
  EXPECT_EQ(Activate(window, DskPauseWindow::LEAVE), 0);
  DskRetireCharacterFrame* prompt = Prompt();
  ASSERT_NE(prompt, nullptr);
  // Both prompts share one class, and the name tells which layout was taken: a fallen hero gets
  // "Abandon", a living one "Retire".
  EXPECT_EQ(prompt->GetName(), "Abandon");
  UpdateNavigator();
  EXPECT_EQ(navigator->GetActiveTransition(), nullptr) << "nothing else happens";
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::OPEN);
  EXPECT_EQ(hero->GetEventLog().size(), events);

  // Cancelled, the run goes on.
  Vyr::Event cancel(&Vyr::GUIEventActivated, DskRetireCharacterFrame::CANCEL, prompt->GetCancelButton());
  prompt->ProcessEvent(&cancel);
  EXPECT_EQ(prompt->GetState(), Vyr::GUIFrame::DISAPPEARING);
  EXPECT_EQ(hero->GetEventLog().size(), events);
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::OPEN);
}

TEST_F(PauseWindowTest, AConfirmedRetireClosesTheRunAndGoesToTheSummary) {
  GoTo(SCREEN_GAME_LOBBY_SINGLE);
  DskCharacterInstanceSingle* hero = GiveHero(12);
  hero->battleTime = 30;
  DskPauseWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Activate(window, DskPauseWindow::ABANDON), 0);
  DskRetireCharacterFrame* prompt = Prompt();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->GetName(), "Retire");
  // The second call comes when the prompt has already been confirmed and must change nothing.
  prompt->Confirm();
  prompt->Confirm();
  auto* close = Vyr::Cast<DskCloseRunEvent>(hero->GetEventLog().back().Get());
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->outcome, DskCloseRunEvent::RETIRE);
  size_t closes = 0;
  // The whole log is counted, because with two close events the last one alone would still look
  // right.
  for (const auto& event : hero->GetEventLog()) closes += Vyr::Cast<DskCloseRunEvent>(event.Get()) != nullptr;
  EXPECT_EQ(closes, 1u) << "one confirmation, one retirement";
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
  UpdateNavigator();
  DskGUIScreenTransition* summary = Queued();
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->from, SCREEN_GAME_LOBBY_SINGLE);
  EXPECT_EQ(summary->to, SCREEN_BATTLE_SUMMARY);
}

TEST_F(PauseWindowTest, ARetireWithoutAHeroOnlyLogsAndCloses) {
  GoTo(SCREEN_BATTLE_SINGLE);
  DskPauseWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // The confirmation goes straight to the window, without a prompt, to reach the case where the
  // overlay has no hero.
  Vyr::Event confirmed(&DskRetireCharacterConfirmedEvent, 0, nullptr);
  EXPECT_EQ(window->ProcessEvent(&confirmed), 0);
  EXPECT_EQ(log->Count("DskPauseWindow::RetireCharacter -> No instance in common GUI"), 1u);
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
  UpdateNavigator();
  // Without a hero there is no run to sum up, so the window closes but queues no transition.
  EXPECT_EQ(navigator->GetActiveTransition(), nullptr);
}

TEST_F(PauseWindowTest, TheFirstOfTwoStartPressesClosesTheWindowAndTheNextReachesTheOverlay) {
  GoTo(SCREEN_BATTLE_SINGLE);
  DskPauseWindow* first = Open();
  ASSERT_NE(first, nullptr);
  // The reference outlasts the window's removal from the overlay, so its state and parent count
  // stay readable. It also keeps the address taken, which makes comparing the second window's
  // pointer with the first meaningful.
  StrongRef<DskPauseWindow> held(first);
  Vyr::VyrController pad("pad");
  Vyr::InputState& input = root->GetInputState();
  input.activePad = &pad;
  // One frame of the whole overlay with Start pressed or not. Clearing the blocked flag afterwards
  // makes consumed input last for that frame only, as the next press would otherwise be ignored.
  auto frame = [&](bool start) {
    pad.buttons[Vyr::VyrController::BUTTON_START] = start ? Vyr::KEY_PRESSED : 0;
    gui->Update(0.05f);
    input.blocked = 0;
  };
  // The window and the overlay both see this press; it must close the window and not open another
  // in the same update.
  frame(true);
  EXPECT_EQ(first->GetState(), Vyr::GUIFrame::DISAPPEARING);
  EXPECT_TRUE(first->IsKindOf(Vyr::GUIFrame::StaticClass()));
  // Runs until the overlay has let go of the faded window, for at most 200 steps of 0.05 or 10
  // seconds.
  for (int i = 0; i < 200 && first->GetParentCount() != 0; ++i) frame(false);
  ASSERT_EQ(first->GetParentCount(), 0u) << "faded out";
  frame(true);
  DskPauseWindow* second = Window();
  ASSERT_NE(second, nullptr) << "the next press pauses again";
  EXPECT_NE(second, first);
  // The pad is a local variable, so the root's input state must not point at it once the test
  // returns.
  input.activePad = nullptr;
}

// The pad's Start resumes only while this frame's input is still free: input taken by what was updated
// before the window leaves it open.
TEST_F(PauseWindowTest, StartResumesOnlyWhileTheInputIsNotConsumed) {
  GoTo(SCREEN_BATTLE_SINGLE);
  Vyr::VyrController pad("pad");
  Vyr::InputState& input = root->GetInputState();
  input.activePad = &pad;
  for (bool consumed : {true, false}) {
    SCOPED_TRACE(consumed ? "consumed" : "free");
    if (DskPauseWindow* old = Window()) gui->RemoveObject(old);
    DskPauseWindow* window = Open();
    ASSERT_NE(window, nullptr);
    pad.buttons[Vyr::VyrController::BUTTON_START] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    // Set after Open(), which clears the flag. With 1 the press has been used and the window stays
    // open; with 0 it closes.
    input.blocked = consumed ? 1 : 0;
    window->UpdateWidget(0.016f, {});
    // Released again, so that the press does not reach the window of the next round.
    pad.buttons[Vyr::VyrController::BUTTON_START] = 0;
    input.blocked = 0;
    EXPECT_EQ(window->GetState(), consumed ? Vyr::GUIFrame::OPEN : Vyr::GUIFrame::DISAPPEARING);
  }
  input.activePad = nullptr;
}

TEST_F(PauseWindowTest, ThePadStateAddsTheAvatarToThePadTargetsAndViewOpensOneFeedbackWindow) {
  GoTo(SCREEN_BATTLE_SINGLE);
  DskPauseWindow* window = Open();
  ASSERT_NE(window, nullptr);
  window->RebuildPadNavigation(true);
  ASSERT_NE(window->GetNavigation(), nullptr);
  // The window's own targets are counted before the pad state is activated, so the one it adds can
  // be told from them.
  const size_t own = window->GetNavigation()->targets.size();
  GamepadPause state(nullptr, window);
  state.active = true;
  state.Activate();
  const std::vector<Vyr::PadNavigationTarget>& targets = window->GetNavigation()->targets;
  ASSERT_EQ(targets.size(), own + 1);
  Vyr::GUIWidget* avatar = window->GetAvatarButton();
  // The target is in screen coordinates, the avatar's position is relative to the window: a window
  // at 100 with the avatar at 20 would give a left edge of 120.
  EXPECT_FLOAT_EQ(targets.back().left, window->GetPosition().x + avatar->GetPosition().x);
  EXPECT_FLOAT_EQ(targets.back().bottom,
                  window->GetPosition().y + avatar->GetPosition().y + avatar->GetSize().y);
  EXPECT_TRUE(log->Contains("GamepadPause activated"));

  Vyr::VyrController pad;
  Vyr::InputState& input = root->GetInputState();
  input.activePad = &pad;
  pad.buttons[Vyr::VyrController::BUTTON_BACK] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  auto feedbackWindows = [&] {
    std::vector<Vyr::Object*> members;
    app->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, members);
    size_t n = 0;
    // Counted by class, since the side button in the same application is also named "feedback".
    for (Vyr::Object* o : members) n += Vyr::Cast<OrvFeedbackWindow>(o) ? 1 : 0;
    return n;
  };
  state.Update(0.016f);
  ASSERT_EQ(feedbackWindows(), 1u);
  EXPECT_EQ(app->FindObject(nullptr, OrvFeedbackWindow::StaticClass())->GetName(), "feedback");
  // The pad still reports the button as pressed, so only the window already open can stop a second
  // one.
  state.Update(0.016f);
  EXPECT_EQ(feedbackWindows(), 1u) << "View again opens no second window";
  input.activePad = nullptr;
  gui->RemoveObject(window);
  // Taking the window out of the overlay is enough to end the state; nothing has to tell it.
  EXPECT_TRUE(state.IsFinished());
}

TEST_F(PauseWindowTest, TheFeedbackTabIsShownWhileTheWindowLivesAndHiddenWhenItGoes) {
  GoTo(SCREEN_BATTLE_SINGLE);
  DskPauseWindow* window = Open();
  ASSERT_NE(window, nullptr);
  std::vector<Vyr::Object*> members;
  app->EnumObjects(Vyr::App::ACTIVE_LAYERS, members);
  ASSERT_FALSE(members.empty());
  // SetUp inserts the tab before the overlay, yet it has to come last in the layers while the
  // window is open.
  EXPECT_EQ(members.back(), feedback.Get()) << "drawn above the window";
  window->UpdateWidget(0.016f, {});
  EXPECT_EQ(feedback->shownTime, DskPauseWindow::kFeedbackShownTime);
  gui->RemoveObject(window);
  EXPECT_EQ(Window(), nullptr);
  // Removing the window is what hides the tab, so this holds without a closing animation or a
  // further update.
  EXPECT_EQ(feedback->shownTime, -2.0f);
}

TEST_F(PauseWindowTest, ExitClosesTheRootAndResumeIsConsumed) {
  GoTo(SCREEN_BATTLE_SINGLE);
  DskPauseWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Activate(window, DskPauseWindow::RESUME), 0);
  EXPECT_EQ(window->GetState(), Vyr::GUIFrame::DISAPPEARING);
  // The window is already disappearing after RESUME and still has to act on EXIT.
  Activate(window, DskPauseWindow::EXIT);
  EXPECT_TRUE(root->IsClosing());
}

TEST_F(PauseWindowTest, TheAvatarAndAwardsWindowsAreSwappedInOverThePauseWindow) {
  GoTo(SCREEN_BATTLE_SINGLE);
  const std::pair<DskPauseWindow::EventId, const char*> cases[] = {{DskPauseWindow::AVATAR, "Avatars"},
                                                                    {DskPauseWindow::AWARDS, "Achievements"}};
  for (const auto& [id, name] : cases) {
    SCOPED_TRACE(name);
    if (DskPauseWindow* old = Window()) gui->RemoveObject(old);
    DskPauseWindow* window = Open();
    ASSERT_NE(window, nullptr);
    Activate(window, id);
    EXPECT_EQ(window->GetState(), Vyr::GUIFrame::SWAPPING_OUT);
    ASSERT_NE(window->GetSwapTarget(), nullptr);
    EXPECT_EQ(window->GetSwapTarget()->GetName(), name);
    // Swapped in, the other window takes the pause window's place, which waits behind it.
    StrongRef<DskPauseWindow> held(window);
    StrongRef<Vyr::GUIFrame> other(window->GetSwapTarget());
    for (int i = 0; i < 200 && window->GetSwapTarget(); ++i) window->UpdateWidget(0.05f, {});
    EXPECT_EQ(window->GetParentCount(), 0u);
    EXPECT_EQ(other->GetReplacedFrame(), window);
    EXPECT_NE(gui->FindObject(name), nullptr);
    // Removed along with the pause window waiting behind it, so the next round starts with neither
    // in the overlay.
    gui->RemoveObject(other.Get());
  }
}

TEST_F(PauseWindowTest, ThePromptConfirmsOnThePadsConfirmButtonAndCancelsOnItsBackButton) {
  GoTo(SCREEN_BATTLE_SINGLE);
  // With 0 hit points LEAVE brings up the prompt instead of going to the main menu.
  DskCharacterInstanceSingle* hero = GiveHero(0);
  Vyr::VyrController pad("pad");
  Vyr::InputState& input = root->GetInputState();
  input.activePad = &pad;
  // B cancels and Y confirms. Cancelling comes first because it leaves the hero's run untouched,
  // so one hero serves both rounds.
  for (int button : {Vyr::VyrController::BUTTON_B, Vyr::VyrController::BUTTON_Y}) {
    SCOPED_TRACE(button);
    if (DskPauseWindow* old = Window()) gui->RemoveObject(old);
    DskPauseWindow* window = Open();
    ASSERT_NE(window, nullptr);
    Activate(window, DskPauseWindow::LEAVE);
    StrongRef<DskRetireCharacterFrame> prompt(Prompt());
    ASSERT_NE(prompt.Get(), nullptr);
    const size_t events = hero->GetEventLog().size();
    pad.buttons[button] = Vyr::KEY_PRESSED;
    input.blocked = 0;
    prompt->UpdateWidget(0.016f, {});
    pad.buttons[button] = 0;
    EXPECT_EQ(prompt->GetState(), Vyr::GUIFrame::DISAPPEARING);
    const bool confirmed = button == Vyr::VyrController::BUTTON_Y;
    // Confirming adds exactly one event to the hero's log and closes the pause window too;
    // cancelling adds none and leaves that window open.
    EXPECT_EQ(hero->GetEventLog().size(), confirmed ? events + 1 : events);
    EXPECT_EQ(window->GetState(), confirmed ? Vyr::GUIFrame::DISAPPEARING : Vyr::GUIFrame::OPEN);
    // The prompt is only disappearing at this point, and the next round's search by class could
    // find it instead of the new one.
    gui->RemoveObject(prompt.Get());
  }
  input.activePad = nullptr;
}

}  // namespace
