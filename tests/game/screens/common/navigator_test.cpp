/*
 * Steps a screen navigator frame by frame and checks where it ends up, what it tells an observer
 * and which transition callbacks fire. A fixture puts an app into the root object and gives each
 * test a new navigator with an observer attached. Tests queue transitions, and the work shows only
 * after `Update`: the next transition starts there, a fade advances by the time passed in, and the
 * current screen changes when the transition finishes. The mouse block, the music and the screen
 * size are read back from the root or the app, so those objects have to be set up first.
 */
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/navigator.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/app/fade_transition.h"
#include "engine/gui/events.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/app/app.h"
#include "launcher/core/mod_config.h"
#include "tests/launcher/app/startup_fixture.h"

namespace {

using Vyr::StrongRef;

// Records what the navigator tells its observers.
class Observer : public Vyr::Object {
 public:
  Observer() : Object("observer") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &DskNavigatorTransitionStartedEvent) {
      lines.push_back("started");
    } else if (event->kind == &DskNavigatorScreenChangedEvent) {
      // The kind is compared by address, and only this kind carries the `from` and `to` fields, so
      // the unchecked cast has to stay inside this branch.
      auto* record = static_cast<DskNavigatorScreenChanged*>(event);
      EXPECT_EQ(record->sender, nullptr);
      lines.push_back("changed " + ScreenIdToString(record->from) + " " + ScreenIdToString(record->to));
    }
    return 1;
  }
  std::vector<std::string> lines;
};

// The base `SetUp` runs first because `root` must exist before the app is inserted into it.
class NavigatorTest : public StartupTest::StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    navigator = new DskGUINavigator("GUI Navigator");
    observer = new Observer;
    navigator->AddObserver(observer.Get());
  }
  void TearDown() override {
    // The navigator is released before the base fixture tears down the root it was working with.
    navigator.Reset();
    StartupFixture::TearDown();
  }
  // A transition that counts its callbacks into `calls`.
  StrongRef<DskGUIScreenTransition> Make(DskScreenId from, DskScreenId to, std::vector<std::string>* calls = nullptr) {
    // The callbacks hold the bare `calls` pointer, so the vector has to outlive any run of the
    // transition. With no vector the callbacks are left unset, which the navigator must accept.
    StrongRef<DskGUIScreenTransition> t(new DskGUIScreenTransition(from, to));
    if (calls) {
      t->onStart = [calls] { calls->push_back("start"); };
      t->onSwitch = [calls] { calls->push_back("switch"); };
      t->onFinish = [calls] { calls->push_back("finish"); };
    }
    return t;
  }
  bool MouseBlocked() { return root->GetInputState().blocked != 0; }

  OrvApp* app = nullptr;
  StrongRef<DskGUINavigator> navigator;
  StrongRef<Observer> observer;
};

TEST_F(NavigatorTest, ScreenIdsPrintTheirNamesOrTheirNumber) {
  EXPECT_EQ(ScreenIdToString(0), "Launcher");
  EXPECT_EQ(ScreenIdToString(4), "CharacterSelectionSingle");
  EXPECT_EQ(ScreenIdToString(13), "Statistics");
  // Ids outside the named range, above or below, fall back to their decimal digits.
  EXPECT_EQ(ScreenIdToString(14), "14");
  EXPECT_EQ(ScreenIdToString(-3), "-3");
}

TEST_F(NavigatorTest, TwoChainedTransitionsQueuedTogetherRunInOrder) {
  navigator->Update(0.016f);  // nothing queued: nothing changes
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_LAUNCHER);
  EXPECT_TRUE(observer->lines.empty());

  std::vector<std::string> calls;
  // The reference returned by `Make` is gone at the end of the statement, so the queue has to keep
  // its own.
  navigator->QueueTransition(Make(SCREEN_LAUNCHER, SCREEN_MAIN_MENU, &calls).Get());
  // This one starts from the main menu while the launcher is still current. It is accepted because
  // its `from` is compared when its turn comes, not when it is queued.
  navigator->QueueTransition(Make(SCREEN_MAIN_MENU, SCREEN_STATISTICS).Get());
  navigator->Update(0.016f);  // mode 0 starts and finishes in one frame
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_MAIN_MENU);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "switch", "finish"}));
  // One valid transition runs per update, so the second needs a frame of its own.
  navigator->Update(0.016f);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_STATISTICS);
  EXPECT_EQ(observer->lines, (std::vector<std::string>{"started", "changed Launcher MainMenu", "started",
                                                        "changed MainMenu Statistics"}));
  EXPECT_EQ(log->Count("Invalid transition"), 0u);
}

TEST_F(NavigatorTest, ATransitionFromAScreenAlreadyLeftIsDroppedWithItsScreensNamed) {
  navigator->QueueTransition(Make(SCREEN_LAUNCHER, SCREEN_CHARACTER_SELECTION_SINGLE).Get());
  navigator->Update(0.016f);
  std::vector<std::string> calls;
  navigator->QueueTransition(Make(SCREEN_MAIN_MENU, SCREEN_STATISTICS, &calls).Get());
  navigator->QueueTransition(Make(42, SCREEN_MAIN_MENU).Get());
  navigator->QueueTransition(Make(SCREEN_CHARACTER_SELECTION_SINGLE, SCREEN_GAME_LOBBY_SINGLE).Get());
  // One update clears all three entries: the first two do not start at the current screen and are
  // dropped without a callback, and the third matches and completes in the same frame.
  navigator->Update(0.016f);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_GAME_LOBBY_SINGLE);
  EXPECT_EQ(navigator->GetQueuedCount(), 0u);
  EXPECT_TRUE(log->Contains(" E. ") &&
              log->Contains("Invalid transition: MainMenu -> Statistics, current screen is CharacterSelectionSingle"));
  EXPECT_TRUE(log->Contains("Invalid transition: 42 -> MainMenu, current screen is CharacterSelectionSingle"));
}

TEST_F(NavigatorTest, TimedTransitionsSwitchOnceAtTheFadeOutAndBlockTheMouseThroughout) {
  struct Case {
    DskTransitionFade fade;
    float out, in;
    // With 0.1 s frames, 0.6 s out and 0.6 s in give a switch at frame 6 and the finish at frame
    // 12. In the second case 0.3 s out switches at frame 3, and the empty fade-in still takes one
    // more frame, so it finishes at 4.
    int switchFrame, finishFrame;  // 1-based frames of 0.1 s after the starting frame
    bool overlay;
  };
  const Case cases[] = {
      {FADE_OVERLAY, 0.6f, 0.6f, 6, 12, true},
      {FADE_TIMED, 0.3f, 0.0f, 3, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fade);
    // Each case needs a navigator still at the launcher, or its transition would be dropped as
    // invalid.
    StrongRef<DskGUINavigator> fresh(new DskGUINavigator("GUI Navigator"));
    std::vector<std::string> calls;
    StrongRef<DskGUIScreenTransition> t = Make(SCREEN_LAUNCHER, SCREEN_MAIN_MENU, &calls);
    t->SetFade(c.fade, c.out, c.in);
    fresh->QueueTransition(t.Get());
    fresh->Update(0.016f);
    EXPECT_TRUE(MouseBlocked());
    EXPECT_EQ(t->GetOverlay() != nullptr, c.overlay);
    if (c.overlay) {
      EXPECT_NE(app->FindObject("Fade", Vyr::FadeTransition::StaticClass()), nullptr);
    }
    int switchedAt = 0, finishedAt = 0;
    // The limit of 20 frames makes a stuck transition fail with `finishedAt` at 0 instead of
    // looping forever.
    for (int frame = 1; frame <= 20 && !finishedAt; ++frame) {
      fresh->Update(0.1f);
      if (!switchedAt && t->HasSwitched()) switchedAt = frame;
      // The current screen stays the old one between the switch and the finish, so reaching the
      // main menu marks the end of the transition, not its middle.
      if (fresh->GetCurrentScreen() == SCREEN_MAIN_MENU) finishedAt = frame;
      if (!finishedAt) { EXPECT_TRUE(MouseBlocked()) << frame; }
    }
    EXPECT_EQ(switchedAt, c.switchFrame);
    EXPECT_EQ(finishedAt, c.finishFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "switch", "finish"}));
    EXPECT_FALSE(MouseBlocked());
  }
}

TEST_F(NavigatorTest, SkippedFadesMakeTheStandardTransitionImmediate) {
  StrongRef<DskGUIScreenTransition> t = Make(SCREEN_LAUNCHER, SCREEN_MAIN_MENU);
  // The settings outlive a test: an earlier one may have left the fades skipped.
  DuskvaneConfig::Instance()->skipFadeTransitions = 0;
  t->SetStandardFade();
  EXPECT_EQ(t->fade, FADE_OVERLAY);
  DuskvaneConfig::Instance()->skipFadeTransitions = 1;
  // The setting is read when `SetStandardFade` is called, so the same transition has to be set
  // again to pick up the change.
  t->SetStandardFade();
  EXPECT_EQ(t->fade, FADE_NONE);
  DuskvaneConfig::Instance()->skipFadeTransitions = 0;
}

TEST_F(NavigatorTest, TheMusicFollowsTheScreenAndBattlesAndStatisticsKeepIt) {
  const std::pair<DskScreenId, const char*> route[] = {
      {SCREEN_MAIN_MENU, "music\\duskvane_main.ogg"},
      {SCREEN_STATISTICS, "music\\duskvane_main.ogg"},
      {SCREEN_CHARACTER_SELECTION_SINGLE, "music\\town_ambient.ogg"},
      {SCREEN_BATTLE_SINGLE, "music\\town_ambient.ogg"},
      {SCREEN_BATTLE_REWARD, "music\\rewards_ambient.ogg"},
      {SCREEN_LOCATION, "music\\adventure_ambient.ogg"},
      {SCREEN_BATTLE_SUMMARY, "music\\octopus_ambient.ogg"},
  };
  for (const auto& [screen, music] : route) {
    // Starting from whatever screen is current keeps every step valid. Statistics and the single
    // battle repeat the music of the row before them, which shows they leave it alone.
    navigator->QueueTransition(Make(navigator->GetCurrentScreen(), screen).Get());
    navigator->Update(0.016f);
    ASSERT_EQ(navigator->GetCurrentScreen(), screen);
    EXPECT_EQ(app->GetMusicName(), music) << ScreenIdToString(screen);
  }
}

TEST_F(NavigatorTest, OnlyDisplaysUpTo16By10CountAsNarrow) {
  // The limit sits slightly above an exact 16:10: 1610x1000 is 1.61 and still narrow, while
  // 1611x1000 is 1.611 and is not.
  const std::tuple<int32_t, int32_t, bool> cases[] = {
      {1610, 1000, true}, {1280, 800, true}, {1024, 768, true}, {1920, 1080, false}, {1611, 1000, false}};
  for (const auto& [w, h, narrow] : cases) {
    Vyr::GraphicsSettings settings;
    settings.width = w;
    settings.height = h;
    root->VyrInit(settings);
    EXPECT_EQ(IsNarrowAspectRatio(), narrow) << w << "x" << h;
  }
}

}  // namespace
