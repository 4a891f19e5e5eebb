/*
 * Drives the main menu and the screens it leads to by handing events straight to the widgets and
 * ticking them by hand. A choice in the menu usually queues a transition on the navigator; the
 * current screen and the objects below the app change only when the navigator is updated, so the
 * tests look at the queue first and at the result afterwards. Weak references show whether a
 * screen has really gone. The configuration, the launcher hooks and the local time source are
 * shared by the whole process, so a test that changes them has to put them back.
 */
#include "game/screens/common/main_menu_gui.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/common/menu_launcher_transition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/fx/effect_inst_obj.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/render/video_player2.h"
#include "engine/storage/cpp_package.h"
#include "engine/storage/folder_package.h"
#include "engine/storage/pac_mem_package.h"
#include "engine/storage/pac_package.h"
#include "engine/render/video_player.h"
#include "engine/storage/package.h"
#include "engine/storage/serializator.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/almanac/statistics_frame.h"
#include "game/screens/common/background_gui.h"
#include "game/screens/common/game_mode_gui.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "game/screens/common/main_menu_logo_widget.h"
#include "game/screens/common/navigator.h"
#include "engine/storage/basic_serializator.h"
#include "game/screens/coop_screens/character_select_gui_multi.h"
#include "game/rules/coop_net/multiplayer_check.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/run_screens/twitch_email_window.h"
#include "launcher/achievements/window_achievements.h"
#include "launcher/app/app.h"
#include "launcher/core/game_base.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/core/mod_config.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/screens/run_screens/unlock_frame.h"
#include "launcher/gui/gui_utils.h"
#include "tools/content_builder/dsk_unlock_content.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/launcher/app/startup_fixture.h"
#include "tests/support/steam_standin.h"

namespace {

using Vyr::StrongRef;

using MapPackage = VyrTest::MemoryPackage;

// The smallest game the launcher can hold. It gives the way back to the launcher something to
// remove, and its methods do nothing.
class RunningGame : public Vyr::AppObject, public OrvGameBase {
 public:
  RunningGame() : Vyr::AppObject("game") {}
  void InitLoader(Vyr::Object*) override {}
  uint32_t GetAchievementTag() override { return 0; }
  void OnAchievementUnlocked(int, int) override {}
  int GetCursorSprite() override { return 0; }
  void OnLanguageChanged() override {}
  std::map<std::string, std::string> GetFeedbackFields() override { return {}; }
};

// Puts an app and an in-memory package below the root. Files that a test does not write are
// missing, which many tests rely on when they expect warnings.
class MainMenuTest : public StartupTest::StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    package = new MapPackage("test files");
    root->InsertObject(package, Vyr::Root::PACKAGES);
    // Set for each test because the configuration is shared and the video test switches this on.
    DuskvaneConfig::Instance()->videoBackground = 0;
  }
  void TearDown() override {
    // The configuration outlives the test: a test that skipped fades (or stopped at an assertion) leaves none.
    DuskvaneConfig::Instance()->skipFadeTransitions = 0;
    StartupFixture::TearDown();
  }
  // Call it before building a menu: the tests build a new one for each screen size and then check
  // its layout.
  void SetScreen(int32_t w, int32_t h) {
    Vyr::GraphicsSettings settings;
    settings.width = w;
    settings.height = h;
    root->VyrInit(settings);
  }
  // A menu frame holding the buttons and vignettes at the paths the menu binds.
  void WriteMenuFrame() {
    // Only the outermost frame is held by a strong reference; the widgets made with new pass to
    // the parent they are inserted into.
    StrongRef<Vyr::GUIFrame> content(new Vyr::GUIFrame("Main Menu Content"));
    auto* buttons = new Vyr::GUIFrame("Buttons");
    content->InsertObject(buttons);
    // The names are the paths the menu looks for. One that did not match would make the menu log
    // "not found, creating" and build its own button.
    for (const char* name : {"Singleplayer", "Multiplayer", "Statistics", "Almanac", "Options", "Back", "Exit"})
      buttons->InsertObject(new Vyr::GUIButton(name));
    auto* twitch = new Vyr::GUIButton("TwitchButton");
    // The corner test computes with this size of 100 by 40.
    twitch->SetSize({100, 40});
    content->InsertObject(twitch);
    auto* vignette = new Vyr::GUIFrame("Vignette");
    content->InsertObject(vignette);
    vignette->InsertObject(new Vyr::GUISpriteWidget("16_10"));
    vignette->InsertObject(new Vyr::GUISpriteWidget("16_9"));
    // The frame is written to memory and stored under the menu's own file name, so the menu loads
    // it the same way as a real layout file.
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    Vyr::BasicSerializator serializator(file.Get());
    // A failure here leaves only this helper, with no frame stored; the calling test runs on.
    ASSERT_TRUE(serializator.SaveHierarchy(content.Get()));
    package->Put(DskMainMenuGUI::kFrameFile, file->Bytes());
  }

  // A navigator that has arrived at the main menu.
  static StrongRef<DskGUINavigator> NavigatorAtMenu() {
    // Nothing hands the navigator to a menu, yet the menu's transitions land in its queue. It is
    // enough that the navigator is alive when the menu acts, so callers keep the returned
    // reference to the end.
    StrongRef<DskGUINavigator> navigator(new DskGUINavigator("GUI Navigator"));
    StrongRef<DskGUIScreenTransition> toMenu(new DskGUIScreenTransition(SCREEN_LAUNCHER, SCREEN_MAIN_MENU));
    navigator->QueueTransition(toMenu.Get());
    navigator->Update(0.016f);
    return navigator;
  }

  // Both are owned by the root they were inserted into; these pointers only borrow them.
  OrvApp* app = nullptr;
  MapPackage* package = nullptr;
};

TEST_F(MainMenuTest, TheFrameButtonsGetTheirEventIdsAndTheTwitchButtonSitsInTheCorner) {
  WriteMenuFrame();
  SetScreen(1280, 720);
  StrongRef<DskMainMenuGUI> menu(new DskMainMenuGUI("Main Menu"));
  // No message means that each path the menu binds was found in the written frame.
  EXPECT_FALSE(log->Contains("not found, creating"));
  // The ids from SINGLEPLAYER to TWITCH follow each other without gaps, and each is also the event
  // id of its button. That is why tests can send a button's id without clicking it.
  for (int id = DskMainMenuGUI::SINGLEPLAYER; id <= DskMainMenuGUI::TWITCH; ++id) {
    Vyr::GUIButton* button = menu->GetButton(static_cast<DskMainMenuGUI::Button>(id));
    EXPECT_EQ(button->GetEventId(), id);
    // A button made as a replacement would not sit in the frame, so having a frame as a parent
    // shows that the loaded one was bound.
    EXPECT_NE(button->FindParent(nullptr, Vyr::GUIFrame::StaticClass(), true), nullptr) << id;
  }
  Vyr::Point3D<float> corner = menu->GetButton(DskMainMenuGUI::TWITCH)->GetPosition();
  // The button keeps 20 units from the right and the lower edge: x is 1280 - 20 - 100 = 1160 and y
  // is 720 - 20 - 40 = 660.
  EXPECT_EQ(corner.x, 1280.0f - 20.0f - 100.0f);
  EXPECT_EQ(corner.y, 720.0f - 20.0f - 40.0f);
  EXPECT_EQ(menu->GetVideo(), nullptr);
}

TEST_F(MainMenuTest, TheVignetteFollowsTheAspectRatio) {
  WriteMenuFrame();
  struct Case {
    int32_t w, h;
    bool narrow;
  };
  // 1610 by 1000 is a ratio of 1.61 and still counts as narrow, so the limit is not exactly 16:10;
  // 1920 by 1080 is about 1.78 and counts as wide.
  for (const Case& c : {Case{1610, 1000, true}, Case{1920, 1080, false}}) {
    SetScreen(c.w, c.h);
    StrongRef<DskMainMenuGUI> menu(new DskMainMenuGUI("Main Menu"));
    // Both vignettes are always there; the one that does not fit is made fully transparent.
    EXPECT_EQ(menu->GetVignette(true)->GetColor().a(), c.narrow ? 255 : 0) << c.w;
    EXPECT_EQ(menu->GetVignette(false)->GetColor().a(), c.narrow ? 0 : 255) << c.w;
  }
}

TEST_F(MainMenuTest, WithTheVideoOnAMissingClipOnlyWarns) {
  DuskvaneConfig::Instance()->videoBackground = 1;
  StrongRef<DskMainMenuGUI> menu(new DskMainMenuGUI("Main Menu"));
  // The video object exists even though its clip could not be opened.
  ASSERT_NE(menu->GetVideo(), nullptr);
  EXPECT_TRUE(log->Contains("Could not open file main_menu_loop.ogv in any package"));
  // Updating and drawing must cope with a video that has no clip.
  menu->Update(0.016f);
  menu->Render(0.016f);
}

TEST_F(MainMenuTest, BackFadesToTheLauncherAndTheFadeSurvivesTheLeave) {
  std::vector<std::string> calls;
  // The hook stands in for the launcher and notes when it is called.
  GetOrvLauncherHooks().returnToLauncher = [&calls] { calls.push_back("launcher menu"); };
  auto* game = new RunningGame;
  app->InsertObject(game);
  // The game is deleted during the fade, so only a weak reference can be asked about it
  // afterwards.
  Vyr::WeakRef gameAlive(game);
  auto* menu = new DskMainMenuGUI("Main Menu");
  app->InsertObject(menu);

  Vyr::Event back(&Vyr::GUIEventActivated, DskMainMenuGUI::BACK, nullptr);
  menu->ProcessEvent(&back);
  auto* fade = Vyr::Cast<DskMenuLauncherTransition>(
      app->FindObject("Launcher transition", DskMenuLauncherTransition::StaticClass()));
  ASSERT_NE(fade, nullptr);
  Vyr::WeakRef fadeAlive(fade);
  // Input is blocked from the moment the fade starts, so a second press cannot start another one.
  EXPECT_EQ(root->GetInputState().blocked, 1);

  // After 0.6 s the fade-out is not over and the game still runs; the next step brings the time to
  // 1.2 s.
  fade->Update(0.6f);
  EXPECT_TRUE(calls.empty());
  fade->Update(0.6f);  // past the fade-out: the game has left
  EXPECT_EQ(calls, std::vector<std::string>{"launcher menu"});
  EXPECT_EQ(gameAlive.GetAs<Vyr::Object>(), nullptr);
  // Leaving clears away the game, but the transition has to stay, since it still has to fade the
  // picture back in and release the input.
  ASSERT_NE(fadeAlive.GetAs<Vyr::Object>(), nullptr);
  fade->Update(1.0f);  // faded in: it removes itself
  // The fade has deleted itself, so its raw pointer must not be used from here on.
  EXPECT_EQ(fadeAlive.GetAs<Vyr::Object>(), nullptr);
  EXPECT_EQ(root->GetInputState().blocked, 0);
  // The hook refers to the local list of calls, which ends with this test, so it is taken out
  // again.
  GetOrvLauncherHooks().returnToLauncher = nullptr;
}

// Notes its name when drawn.
class DrawProbe : public Vyr::GUIWidget {
 public:
  // The list is the caller's and is kept by reference, so that several probes can write into one
  // order.
  DrawProbe(std::string name, std::vector<std::string>& drawn) : GUIWidget(std::move(name)), drawn_(drawn) {}
  int RenderWidget(Vyr::VyrTime, Vyr::Point3D<float>, int) override {
    drawn_.push_back(GetName());
    return 1;
  }

 private:
  std::vector<std::string>& drawn_;
};

// What is drawn later covers what was drawn before, so children have to be drawn in the order of
// their insertion.
TEST_F(MainMenuTest, AWindowTheMenuOpensIsDrawnAboveWhatCameBefore) {
  StrongRef<DskMainMenuGUI> menu(new DskMainMenuGUI("Main Menu"));
  std::vector<std::string> drawn;
  menu->InsertObject(new DrawProbe("first", drawn), 0);
  menu->InsertObject(new DrawProbe("second", drawn), 0);
  menu->Render(0.016f);
  EXPECT_EQ(drawn, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MainMenuTest, SingleplayerLaysTheGameModeSelectionOverTheMenuUntilItsBack) {
  WriteMenuFrame();
  SetScreen(1280, 720);
  StrongRef<DskMainMenuGUI> menu(new DskMainMenuGUI("Main Menu"));
  Vyr::Event singleplayer(&Vyr::GUIEventActivated, DskMainMenuGUI::SINGLEPLAYER, nullptr);
  // Zero means that the menu has used the event up; other tests expect a non-zero result where it
  // is passed on.
  EXPECT_EQ(menu->ProcessEvent(&singleplayer), 0);
  auto* selection = Vyr::Cast<DskGameModeGUI>(menu->FindObject("Game Mode Selection", DskGameModeGUI::StaticClass(), 0));
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(selection->GetEventId(), DskGameModeGUI::SINGLE_PLAYER);
  // The menu listens to the selection; without this its choices would not reach the menu.
  EXPECT_EQ(selection->ObserverCount(), 1u);
  EXPECT_EQ(selection->GetOptions().size(), 2u);
  std::vector<Vyr::Object*> widgets;
  menu->EnumObjects(0, widgets);
  EXPECT_EQ(widgets.size(), 2u) << "the menu's frame and the selection";

  Vyr::WeakRef alive(selection);
  Vyr::Event back(&Vyr::GUIEventActivated, DskGameModeGUI::BACK, nullptr);
  EXPECT_EQ(selection->ProcessEvent(&back), 0);
  // The selection is looked for only after the menu's next update, not straight after the event it
  // was still handling.
  menu->Update(0.016f);
  EXPECT_EQ(alive.GetAs<Vyr::Object>(), nullptr);
  // EnumObjects adds to the list it is given, so the old entries have to go first.
  widgets.clear();
  menu->EnumObjects(0, widgets);
  EXPECT_EQ(widgets.size(), 1u);
}

TEST_F(MainMenuTest, ChoosingTheStandardGameTakesTheRoadToTheSinglePlayerHeroSelection) {
  WriteMenuFrame();
  SetScreen(1280, 720);
  // Set before the choice is made, because the fade is decided when the transition is queued.
  // Without it one update would not be enough to arrive.
  DuskvaneConfig::Instance()->skipFadeTransitions = 1;
  StrongRef<DskGUINavigator> navigator = NavigatorAtMenu();
  ASSERT_EQ(navigator->GetCurrentScreen(), SCREEN_MAIN_MENU);
  auto* menu = new DskMainMenuGUI("Main Menu");
  app->InsertObject(menu);
  // The app owns the menu, and the transition deletes it.
  Vyr::WeakRef menuAlive(menu);

  Vyr::Event singleplayer(&Vyr::GUIEventActivated, DskMainMenuGUI::SINGLEPLAYER, nullptr);
  menu->ProcessEvent(&singleplayer);
  auto* selection = Vyr::Cast<DskGameModeGUI>(menu->FindObject("Game Mode Selection", DskGameModeGUI::StaticClass(), 0));
  ASSERT_NE(selection, nullptr);
  // The press goes to the selection and not to the menu, so this covers the whole way: the
  // selection tells the menu, and the menu queues the transition.
  Vyr::Event play(&Vyr::GUIEventActivated, DskGameModeGUI::PLAY_STANDARD, nullptr);
  EXPECT_EQ(selection->ProcessEvent(&play), 0);
  ASSERT_EQ(navigator->GetQueuedCount(), 1u);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_MAIN_MENU) << "the screen changes when the navigator runs";

  navigator->Update(0.016f);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_CHARACTER_SELECTION_SINGLE);
  // The class is looked up by name at run time, so the test builds whether or not the selection
  // screen is linked in. Each branch states what the menu does in that case.
  if (const Vyr::Class* select = Vyr::Class::FindClass("DskCharacterSelectGUISingle")) {
    EXPECT_EQ(menuAlive.GetAs<Vyr::Object>(), nullptr);
    std::vector<Vyr::Object*> screens;
    app->EnumObjects(0, screens);
    // The new screen must be a direct child of the app, where the menu was before.
    EXPECT_TRUE(std::any_of(screens.begin(), screens.end(), [select](Vyr::Object* o) { return o->GetClass() == select; }));
  } else {
    // Without the selection screen in the program the menu stays usable.
    EXPECT_TRUE(log->Contains("DskMainMenuGUI::StartSingleplayer -> no single-player character selection"));
    EXPECT_NE(menuAlive.GetAs<Vyr::Object>(), nullptr);
  }
  DuskvaneConfig::Instance()->skipFadeTransitions = 0;
}

}  // namespace

namespace {

// The statistics screen: its background, the frame ids it shows and back to a freshly built menu.
TEST_F(MainMenuTest, TheStatisticsScreenRefusesUnlistedFramesAndBackBuildsANewMainMenu) {
  WriteMenuFrame();
  SetScreen(1280, 720);
  DuskvaneConfig::Instance()->skipFadeTransitions = 1;
  StrongRef<DskGUINavigator> navigator(new DskGUINavigator("GUI Navigator"));
  // The navigator is taken to the statistics screen first, so that going back starts from there.
  StrongRef<DskGUIScreenTransition> toStats(new DskGUIScreenTransition(SCREEN_LAUNCHER, SCREEN_STATISTICS));
  navigator->QueueTransition(toStats.Get());
  navigator->Update(0.016f);
  ASSERT_EQ(navigator->GetCurrentScreen(), SCREEN_STATISTICS);

  auto* background = new DskBackgroundGUI("Statistics");
  // The missing background file is only a warning; the pause button asked for next exists all the
  // same.
  EXPECT_TRUE(log->Contains("Could not open file frames\\statistics\\statistics_background.vyr in any package"));
  EXPECT_EQ(background->GetPauseMenuButton()->GetEventId(), DskBackgroundGUI::kPauseMenuEventId);
  app->InsertObject(background, 0);
  Vyr::WeakRef backgroundAlive(background);

  // The achievements are the main menu's own window, not a frame of this screen.
  background->InitFrame(503);
  EXPECT_TRUE(log->Contains("DskBackgroundGUI::InitFrame -> unexpected frame id"));
  // A refused id leaves the screen without a frame.
  EXPECT_EQ(background->GetCurrentFrame(), nullptr);

  Vyr::Event back(&Vyr::GUIEventActivated, DskBackgroundGUI::kBackEventId, nullptr);
  EXPECT_NE(background->ProcessEvent(&back), 0) << "back is passed on";
  ASSERT_EQ(navigator->GetQueuedCount(), 1u);
  navigator->Update(0.016f);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_MAIN_MENU);
  // The transition deletes the old screen and builds the menu itself; no menu existed in this test
  // before.
  EXPECT_EQ(backgroundAlive.GetAs<Vyr::Object>(), nullptr);
  std::vector<Vyr::Object*> screens;
  app->EnumObjects(0, screens);
  // One object only: the new menu has taken the place of the background.
  ASSERT_EQ(screens.size(), 1u);
  auto* menu = Vyr::Cast<DskMainMenuGUI>(screens.front());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetName(), "Main Menu");
}

// The statistics button opens the statistics menu; a section request leads to the statistics screen
// showing that section's frame, whose back request returns to a new main menu; the achievements open
// over the menu, and an unknown section only logs.
TEST_F(MainMenuTest, TheStatisticsMenuLeadsToEachSectionAndBackToANewMainMenu) {
  WriteMenuFrame();
  SetScreen(1280, 720);
  DuskvaneConfig::Instance()->skipFadeTransitions = 1;
  StrongRef<DskGUINavigator> navigator(new DskGUINavigator("GUI Navigator"));
  struct Case {
    int32_t section;
    const char* frameClass;
    const char* frameName;
  };
  // The section ids are sent to the menu as event ids, and each must lead to its own frame class.
  // 503, the achievements, is left out because it opens no screen; it is tried after the loop.
  for (const Case& c : {Case{502, "DskLeaderboardsFrame", "Leaderboard"}, Case{504, "DskRunHistoryFrame", "Run History"},
                        Case{505, "DskGeneralStatisticsFrame", "General Statistics"}}) {
    SCOPED_TRACE(c.section);
    // Starts from wherever the navigator is: its first screen in the first round, the main menu in
    // the later ones.
    StrongRef<DskGUIScreenTransition> toMenu(new DskGUIScreenTransition(navigator->GetCurrentScreen(), SCREEN_MAIN_MENU));
    navigator->QueueTransition(toMenu.Get());
    navigator->Update(0.016f);
    std::vector<Vyr::Object*> screens;
    app->EnumObjects(0, screens);
    // Removes what the round before left behind, so that the counts below start from one menu. The
    // loop runs over a copy of the list, so removing objects does not disturb it.
    for (Vyr::Object* screen : screens) app->RemoveObject(screen);
    auto* menu = new DskMainMenuGUI("Main Menu");
    app->InsertObject(menu, 0);
    Vyr::WeakRef menuAlive(menu);

    Vyr::Event click(&Vyr::GUIEventActivated, DskMainMenuGUI::STATISTICS, menu->GetButton(DskMainMenuGUI::STATISTICS));
    EXPECT_EQ(menu->ProcessEvent(&click), 0);
    auto* statistics = Vyr::Cast<DskStatisticsFrame>(menu->FindObject("Statistics", DskStatisticsFrame::StaticClass()));
    ASSERT_NE(statistics, nullptr);

    // The request comes from the statistics frame, as if the player had chosen a section there.
    Vyr::Event request(&DskStatisticsEvent, c.section, statistics);
    EXPECT_NE(menu->ProcessEvent(&request), 0);
    ASSERT_EQ(navigator->GetQueuedCount(), 1u);
    navigator->Update(0.016f);
    EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_STATISTICS);
    // The menu is gone, and with it the statistics frame it held, so neither pointer may be used
    // after this.
    EXPECT_EQ(menuAlive.GetAs<Vyr::Object>(), nullptr);
    screens.clear();
    app->EnumObjects(0, screens);
    ASSERT_EQ(screens.size(), 1u);
    auto* background = Vyr::Cast<DskBackgroundGUI>(screens.front());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetName(), "Background");
    auto* frame = Vyr::Cast<DskGUIFrame>(background->GetCurrentFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetClassName(), c.frameClass);
    EXPECT_EQ(frame->GetName(), c.frameName);
    // The log is not emptied between the rounds, so this also covers the sections shown before.
    EXPECT_FALSE(log->Contains("DskBackgroundGUI::InitFrame ->"));

    // The frame only says that back was requested; the screen around it has to turn that into a
    // transition.
    frame->NotifyBackRequested();
    ASSERT_EQ(navigator->GetQueuedCount(), 1u);
    navigator->Update(0.016f);
    EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_MAIN_MENU);
    screens.clear();
    app->EnumObjects(0, screens);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_NE(Vyr::Cast<DskMainMenuGUI>(screens.front()), nullptr);
  }

  std::vector<Vyr::Object*> screens;
  // The menu that the last round came back to is used for the rest of the test.
  app->EnumObjects(0, screens);
  auto* menu = Vyr::Cast<DskMainMenuGUI>(screens.front());
  ASSERT_NE(menu, nullptr);
  Vyr::Event awards(&DskStatisticsEvent, DskStatisticsFrame::AWARDS, nullptr);
  EXPECT_EQ(menu->ProcessEvent(&awards), 0);
  EXPECT_NE(menu->FindObject("Awards", OrvWindowAchievements::StaticClass()), nullptr);
  // The achievements are a window over the menu, so no change of screen is queued.
  EXPECT_EQ(navigator->GetQueuedCount(), 0u);

  // 506 lies just past the known sections: it is logged and passed on, and it queues nothing.
  Vyr::Event unknown(&DskStatisticsEvent, 506, nullptr);
  EXPECT_NE(menu->ProcessEvent(&unknown), 0);
  EXPECT_TRUE(log->Contains("DskMainMenuGUI::OpenStatisticsSection -> unexpected statistics event id"));
  EXPECT_EQ(navigator->GetQueuedCount(), 0u);
  DuskvaneConfig::Instance()->skipFadeTransitions = 0;
}

}  // namespace

namespace {

// Without its files the logo is empty and glows not, with a warning for each; its effects group
// takes only effect instances.
TEST_F(MainMenuTest, TheLogoWithoutItsFilesWarnsAndItsEffectsTakeOnlyEffects) {
  // Built without any file in the package, so the logo picture and the glow are both missing.
  StrongRef<DskMainMenuLogoWidget> logo(new DskMainMenuLogoWidget("Logo"));
  EXPECT_TRUE(log->Contains("Could not open file frames\\main_menu\\main_menu_logo.vyr in any package"));
  EXPECT_EQ(logo->GetGlow(), nullptr);
  EXPECT_EQ(logo->GetGroupCount(), 2u);
  StrongRef<Vyr::GUIWidget> notAnEffect(new Vyr::GUIWidget("not an effect"));
  // The effects group refuses a plain widget. The strong reference keeps the refused widget alive,
  // so its missing parent can be checked.
  logo->InsertObject(notAnEffect.Get(), DskMainMenuLogoWidget::EFFECTS);
  EXPECT_EQ(logo->GetGlow(), nullptr);
  EXPECT_EQ(notAnEffect->GetParentCount(), 0u);
  StrongRef<Vyr::EffectInstObj> effect(new Vyr::EffectInstObj("effect"));
  logo->InsertObject(effect.Get(), DskMainMenuLogoWidget::EFFECTS);
  // The effect in this group is what GetGlow returns.
  EXPECT_EQ(logo->GetGlow(), effect.Get());
  // Updating and drawing must work without the logo's files.
  logo->UpdateWidget(0.1f, {});
  logo->RenderWidget(0.1f, {}, 0);
}

}  // namespace

namespace {

// The menu's two roads: each choice of the game-mode selection queues its transition, at once when
// fades are skipped and behind the 0.6 s overlay otherwise.
TEST_F(MainMenuTest, BothRoadsQueueTheirTransitions) {
  WriteMenuFrame();
  SetScreen(1280, 720);
  struct Case {
    int32_t playKind;
    bool skipFades;
    DskScreenId to;
  };
  // The kind of play does double duty: it is the id of the menu button that opens the selection
  // and the id of the selection itself.
  for (const Case& c : {Case{DskGameModeGUI::SINGLE_PLAYER, true, SCREEN_CHARACTER_SELECTION_SINGLE},
                        Case{DskGameModeGUI::COOP, true, SCREEN_CHARACTER_SELECTION_MULTI},
                        Case{DskGameModeGUI::SINGLE_PLAYER, false, SCREEN_CHARACTER_SELECTION_SINGLE},
                        Case{DskGameModeGUI::COOP, false, SCREEN_CHARACTER_SELECTION_MULTI}}) {
    SCOPED_TRACE(testing::Message() << c.playKind << (c.skipFades ? " skipping fades" : " with fades"));
    DuskvaneConfig::Instance()->skipFadeTransitions = c.skipFades ? 1 : 0;
    // A new navigator for each row, so that the queue starts empty and exactly one entry can be
    // expected.
    StrongRef<DskGUINavigator> navigator(new DskGUINavigator("GUI Navigator"));
    StrongRef<DskMainMenuGUI> menu(new DskMainMenuGUI("Main Menu"));
    Vyr::Event open(&Vyr::GUIEventActivated, c.playKind, nullptr);
    EXPECT_EQ(menu->ProcessEvent(&open), 0);
    auto* selection = Vyr::Cast<DskGameModeGUI>(menu->FindObject("Game Mode Selection", DskGameModeGUI::StaticClass(), 0));
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->GetEventId(), c.playKind);
    // The choice is handed to the menu directly, as the selection would report it.
    DskGameModeSelected chosen(c.playKind, DskGameModeGUI::ENDLESS);
    menu->ProcessEvent(&chosen);
    ASSERT_EQ(navigator->GetQueuedCount(), 1u);
    // The navigator is never updated here, so the transition stays in the queue where its fields
    // can be read.
    auto* queued = Vyr::Cast<DskGUIScreenTransition>(navigator->GetQueued(0));
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(queued->from, SCREEN_MAIN_MENU);
    EXPECT_EQ(queued->to, c.to);
    EXPECT_EQ(queued->fade, c.skipFades ? FADE_NONE : FADE_OVERLAY);
    if (!c.skipFades) {
      EXPECT_EQ(queued->fadeOutTime, 0.6f);
      EXPECT_EQ(queued->fadeInTime, 0.6f);
    }
  }
}

// The co-op road ends on the co-op hero selection of the chosen game mode, the menu gone.
TEST_F(MainMenuTest, TheCoopRoadBuildsTheCoopHeroSelection) {
  WriteMenuFrame();
  SetScreen(1280, 720);
  DuskvaneConfig::Instance()->skipFadeTransitions = 1;
  StrongRef<DskGUINavigator> navigator = NavigatorAtMenu();
  auto* menu = new DskMainMenuGUI("Main Menu");
  app->InsertObject(menu);
  Vyr::WeakRef menuAlive(menu);
  // The event carries both choices, so the co-op road needs no open selection panel.
  DskGameModeSelected chosen(DskGameModeGUI::COOP, DskGameModeGUI::STANDARD);
  menu->ProcessEvent(&chosen);
  navigator->Update(0.016f);
  // One update is enough because fades are skipped.
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_CHARACTER_SELECTION_MULTI);
  EXPECT_EQ(menuAlive.GetAs<Vyr::Object>(), nullptr);
  EXPECT_NE(app->FindObject(nullptr, DskCharacterSelectGUIMulti::StaticClass(), 0), nullptr);
}

// The multiplayer button follows co-op's availability, its tooltip naming what is missing.
TEST_F(MainMenuTest, TheMultiplayerButtonIsDisabledWithTheReason) {
  WriteMenuFrame();
  VyrTest::SteamStandInScope steam;
  StrongRef<DuskvaneGame> game(new DuskvaneGame("Duskvane"));
  StrongRef<DskMultiplayerCheck> check(new DskMultiplayerCheck("Multiplayer check"));
  game->SetMultiplayerCheck(check.Get());
  StrongRef<DskMainMenuGUI> menu(new DskMainMenuGUI("Main Menu"));
  Vyr::GUIButton* multiplayer = menu->GetButton(DskMainMenuGUI::MULTIPLAYER);
  // When several things are missing, the most basic one is named: no internet comes before no
  // Steam, and no Steam before a failed relay. The first three rows keep the relay failed and add
  // one missing thing at a time.
  struct Case {
    Steam::ESteamNetworkingAvailability relay;
    float noSteam, noInternet;
    const char* reason;  // empty: available
  };
  for (const Case& c : {Case{Steam::k_ESteamNetworkingAvailability_Failed, 0, 0, "mainmenu_multiplayer_no_sdr"},
                        Case{Steam::k_ESteamNetworkingAvailability_Failed, 5, 0, "mainmenu_multiplayer_no_steam"},
                        Case{Steam::k_ESteamNetworkingAvailability_Failed, 5, 5, "mainmenu_multiplayer_no_internet"},
                        Case{Steam::k_ESteamNetworkingAvailability_Current, 0, 0, ""}}) {
    SCOPED_TRACE(c.reason);
    check->relayStatus.m_eAvail = c.relay;
    check->noSteamSeconds = c.noSteam;
    check->noInternetSeconds = c.noInternet;
    // The button is brought up to date in the menu's update, so a change of the check shows only
    // after the next one.
    menu->Update(0.016f);
    EXPECT_EQ(multiplayer->IsEnabled(), std::string(c.reason).empty());
    EXPECT_EQ(multiplayer->GetTooltipText(), c.reason);
  }
  // The menu gets the check through the game, so removing it there is enough.
  game->SetMultiplayerCheck(nullptr);
  menu->Update(0.016f);
  EXPECT_FALSE(multiplayer->IsEnabled()) << "no check, no co-op";
}

// The Twitch button opens the e-mail window for a player who has not linked yet.
TEST_F(MainMenuTest, TheTwitchButtonOpensTheTwitchLinkWindow) {
  WriteMenuFrame();
  // A new game holds no linked account, which is the case that opens the window.
  StrongRef<DuskvaneGame> game(new DuskvaneGame("Duskvane"));
  StrongRef<DskMainMenuGUI> menu(new DskMainMenuGUI("Main Menu"));
  Vyr::Event twitch(&Vyr::GUIEventActivated, DskMainMenuGUI::TWITCH, menu->GetButton(DskMainMenuGUI::TWITCH));
  EXPECT_NE(menu->ProcessEvent(&twitch), 0) << "passed on";
  // The window belongs to the app and not to the menu, so it is searched for there.
  EXPECT_NE(app->FindObject("Twitch link", DskTwitchEmailWindow::StaticClass()), nullptr);
}

// The almanac button opens the almanac over the game-wide overlay; without a hero it shows no class's cards.
TEST_F(MainMenuTest, TheAlmanacButtonOpensTheAlmanac) {
  WriteMenuFrame();
  // The almanac is shown by this overlay, so it has to exist before the button is pressed.
  StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  StrongRef<DskMainMenuGUI> menu(new DskMainMenuGUI("Main Menu"));
  Vyr::Event almanac(&Vyr::GUIEventActivated, DskMainMenuGUI::ALMANAC, menu->GetButton(DskMainMenuGUI::ALMANAC));
  EXPECT_NE(menu->ProcessEvent(&almanac), 0) << "passed on";
  // The press only hands the almanac over; the overlay takes it in on its next update.
  common->Update(0);
  EXPECT_NE(common->FindObject("Almanac", DskAlmanacGUI::StaticClass()), nullptr);
  // With an almanac already open, the second press is still passed on but must not put another one
  // in the queue.
  EXPECT_NE(menu->ProcessEvent(&almanac), 0);
  EXPECT_EQ(common->GetPendingOverlayCount(), 0u) << "one almanac at a time";
  common->RemoveAllGroups(true);
}

// Seasonal cosmetics in season and not yet announced: recorded at once, shown one popup at a time, the last
// collected first; a later menu shows none.
TEST_F(MainMenuTest, TheSeasonalPopupsShowInReverseOrderOnce) {
  WriteMenuFrame();
  // Outfits and emotes use different popup layouts, so both are built.
  for (uint8_t kind : {UNLOCK_OUTFIT, UNLOCK_EMOTE}) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Vyr::Content::BuildUnlockFrame(kind, bytes));
    package->Put(Vyr::Content::UnlockFrameFile(kind), bytes);
  }
  // Fixes the date at 31 October; tm_mon counts from 0, so 9 is October.
  Vyr::Root::SetLocalTimeSource([] {
    std::tm today{};
    today.tm_mon = 9;
    today.tm_mday = 31;
    return today;
  });
  StrongRef<DuskvaneGame> game(new DuskvaneGame("Duskvane"));
  StrongRef<DskGameCommonGUI> common(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
  StrongRef<DskEmoticonManager> emotes(new DskEmoticonManager("Emotes"));
  StrongRef<DskCharacterLookManager> looks(new DskCharacterLookManager("Looks"));
  // Emotes and looks are unrelated types with the same season fields, hence the generic parameter.
  auto seasonal = [](auto* cosmetic, uint8_t endMonth) {
    cosmetic->rarity = 6;
    // These months count from 1. Each season starts on 1 October: with end month 10 it ends on the
    // very day of the test, which still counts, with 11 it goes on, and with 9 it is over.
    cosmetic->seasonStartMonth = 10, cosmetic->seasonStartDay = 1;
    cosmetic->seasonEndMonth = endMonth, cosmetic->seasonEndDay = 31;
    return cosmetic;
  };
  emotes->InsertObject(seasonal(new DskEmoticonClass("pumpkin"), 10), 0, 1);
  looks->InsertObject(seasonal(new DskCharacterLook("ghost"), 10), 0, 1);
  looks->InsertObject(seasonal(new DskCharacterLook("bat"), 11), 0, 1);
  looks->InsertObject(seasonal(new DskCharacterLook("snow"), 9), 0, 1);  // over by now

  StrongRef<DskMainMenuGUI> menu(new DskMainMenuGUI("Main Menu"));
  menu->Update(0.016f);
  // One update records all three before any popup was closed. The emotes are collected first, then
  // the looks in the order they were added; the one out of season is missing.
  const std::vector<DskUnlockEntry> announced{{UNLOCK_EMOTE, "pumpkin"}, {UNLOCK_OUTFIT, "ghost"}, {UNLOCK_OUTFIT, "bat"}};
  EXPECT_EQ(game->GetDuskvaneData().unlockData.unlocks, announced);
  EXPECT_TRUE(game->IsPendingSave());
  std::vector<std::string> shown;
  // Ten rounds are more than the three popups need, so a popup too many would show up in the list.
  for (int frame = 0; frame < 10; ++frame) {
    menu->Update(0.016f);
    auto* popup = Vyr::Cast<DskUnlockFrame>(menu->GetCurrentUnlockFrame());
    // Rounds without a popup, or with one that is already leaving, must not be counted as shown.
    if (!popup || popup->GetState() == Vyr::GUIFrame::DISAPPEARING) continue;
    // Only the outfit popup has this label; not finding it marks the popup as the one for the
    // emote.
    auto* name = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(popup, "Description/Outfit type"));
    shown.push_back(name ? name->GetLabel() : "emote");
    EXPECT_EQ(popup->ObserverCount(), 1u);
    popup->SwapBack(false);
    // Still fading out: the next one waits.
    menu->Update(0.016f);
    EXPECT_EQ(menu->GetCurrentUnlockFrame(), popup);
    // Ends the fade-out by hand, so that the next update can go on to the next popup.
    popup->SetProgress(0);
  }
  Vyr::StringTable& strings = root->GetStringTable();
  // The reverse of the recorded order: bat, ghost, then the emote. The names come from the same
  // string table the popup uses, so the test does not depend on the texts themselves.
  EXPECT_EQ(shown, (std::vector<std::string>{strings.GetString("outfit_bat_name"), strings.GetString("outfit_ghost_name"),
                                             "emote"}));
  EXPECT_EQ(menu->GetUnlockState(), DskMainMenuGUI::UNLOCKS_IDLE);

  // A new menu over the same game: all three are on record, so it shows nothing and records
  // nothing again.
  StrongRef<DskMainMenuGUI> later(new DskMainMenuGUI("Main Menu"));
  later->Update(0.016f);
  later->Update(0.016f);
  EXPECT_EQ(later->GetCurrentUnlockFrame(), nullptr);
  EXPECT_EQ(game->GetDuskvaneData().unlockData.unlocks.size(), 3u);
  // The time source is global; left in place, it would give later tests the same date.
  Vyr::Root::SetLocalTimeSource(nullptr);
  common->RemoveAllGroups(true);
}

}  // namespace

// The offer to rejoin an interrupted co-op game: only a menu whose creator asked for the check, only with a record,
// only once co-op is available; accepting takes the record's road and clears it, declining keeps it for a later menu.
class MainMenuRejoinTest : public MainMenuTest {
 protected:
  // By default co-op is available and fades are skipped, so a test changes only what it is about.
  void SetUp() override {
    MainMenuTest::SetUp();
    WriteMenuFrame();
    SetScreen(1280, 720);
    DuskvaneConfig::Instance()->skipFadeTransitions = 1;
    game = new DuskvaneGame("Duskvane");
    check = new DskMultiplayerCheck("Multiplayer check");
    game->SetMultiplayerCheck(check.Get());
    SetAvailable(true);
  }
  // The reverse of the set-up: the check is detached and the game released before the base fixture
  // takes down what they were built on.
  void TearDown() override {
    game->SetMultiplayerCheck(nullptr);
    check.Reset();
    game.Reset();
    MainMenuTest::TearDown();
  }
  void SetAvailable(bool available) {
    check->relayStatus.m_eAvail =
        available ? Steam::k_ESteamNetworkingAvailability_Current : Steam::k_ESteamNetworkingAvailability_Failed;
  }
  // The last field is the game mode; the accepting test finds it again as ENDLESS on the hero
  // selection. Each call makes an equal record, so a test can compare with a new one.
  static DskReconnectCookie Record() { return {"hero-7", Vyr::VariantId(uint64_t{0x0186000000000009ull}), 1}; }
  // Looks only inside the given menu and gives null when it holds no message box.
  static DskMessageBox* Prompt(DskMainMenuGUI* menu) {
    return Vyr::Cast<DskMessageBox>(menu->FindObject("Message box", DskMessageBox::StaticClass(), 0));
  }
  // The flag is set between construction and the first update, because the update is where the
  // menu looks at it. The app owns the menu.
  DskMainMenuGUI* NewMenu(bool reconnectionCheck) {
    auto* menu = new DskMainMenuGUI("Main Menu");
    menu->reconnectionCheck = reconnectionCheck;
    app->InsertObject(menu);
    return menu;
  }

  // Declared before the game and the check, so it is there before them and is destroyed after
  // them.
  VyrTest::SteamStandInScope steam;
  StrongRef<DuskvaneGame> game;
  StrongRef<DskMultiplayerCheck> check;
};

TEST_F(MainMenuRejoinTest, AMenuWithoutTheCheckOffersNothingEvenWithARecord) {
  check->reconnectCookie = Record();
  DskMainMenuGUI* menu = NewMenu(false);
  menu->Update(0.016f);
  EXPECT_EQ(Prompt(menu), nullptr);
  // The menu must not use up a record it was not asked about.
  EXPECT_TRUE(check->reconnectCookie.has_value());
}

TEST_F(MainMenuRejoinTest, WithoutARecordTheCheckIsSpentAndNothingIsOffered) {
  DskMainMenuGUI* menu = NewMenu(true);
  menu->Update(0.016f);
  EXPECT_EQ(Prompt(menu), nullptr);
  // The check counts as done as soon as co-op is available, even if there was nothing to offer.
  EXPECT_FALSE(menu->reconnectionCheck);
  // A record that comes later is not offered by this menu.
  check->reconnectCookie = Record();
  menu->Update(0.016f);
  EXPECT_EQ(Prompt(menu), nullptr);
}

TEST_F(MainMenuRejoinTest, TheCheckWaitsForCoopAndThenOffersTheRejoinOnce) {
  check->reconnectCookie = Record();
  SetAvailable(false);
  DskMainMenuGUI* menu = NewMenu(true);
  menu->Update(0.016f);
  EXPECT_EQ(Prompt(menu), nullptr);
  // While co-op is unavailable the check is only put off: the flag stays set and the menu tries
  // again on a later update.
  EXPECT_TRUE(menu->reconnectionCheck);
  SetAvailable(true);
  menu->Update(0.016f);
  DskMessageBox* prompt = Prompt(menu);
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->GetLabel(), "mainmenu_reconnection_title");
  EXPECT_EQ(prompt->GetDescription()->GetLabel(), "mainmenu_reconnection_desc");
  EXPECT_EQ(prompt->GetAcceptButton()->GetLabel(), "comp_retire_confirm_yes");
  EXPECT_EQ(prompt->GetCancelButton()->GetLabel(), "comp_retire_confirm_no");
  EXPECT_FALSE(menu->reconnectionCheck);
  menu->Update(0.016f);
  std::vector<Vyr::Object*> boxes;
  menu->EnumObjects(0, boxes);
  // FindObject would return just one box, so all children are counted to show that a further
  // update adds no second prompt.
  EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [](Vyr::Object* o) { return Vyr::Cast<DskMessageBox>(o); }), 1);
}

TEST_F(MainMenuRejoinTest, AcceptingTakesTheCoopRoadInTheRecordsGameModeAndClearsTheRecord) {
  StrongRef<DskGUINavigator> navigator = NavigatorAtMenu();
  check->reconnectCookie = Record();
  DskMainMenuGUI* menu = NewMenu(true);
  Vyr::WeakRef menuAlive(menu);
  menu->Update(0.016f);
  ASSERT_NE(Prompt(menu), nullptr);
  Prompt(menu)->Accept();
  // The record is cleared on accepting, before the navigator has run, so the way to the hero
  // selection no longer depends on it.
  EXPECT_FALSE(check->reconnectCookie.has_value());
  navigator->Update(0.016f);
  EXPECT_EQ(navigator->GetCurrentScreen(), SCREEN_CHARACTER_SELECTION_MULTI);
  EXPECT_EQ(menuAlive.GetAs<Vyr::Object>(), nullptr);
  auto* select = Vyr::Cast<DskCharacterSelectGUIMulti>(app->FindObject(nullptr, DskCharacterSelectGUIMulti::StaticClass(), 0));
  ASSERT_NE(select, nullptr);
  // This comes from the record's game mode, since no selection panel was opened to choose one.
  EXPECT_EQ(select->GetVariant(), DskGameModeGUI::ENDLESS);
  // The selection went for the record's hero at once: this profile has none, and a box says so.
  DskMessageBox* box = select->GetMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetDescription()->GetLabel(), "reconnect_no_character");
}

TEST_F(MainMenuRejoinTest, DecliningKeepsTheRecordForTheNextMenuThatChecks) {
  check->reconnectCookie = Record();
  DskMainMenuGUI* menu = NewMenu(true);
  menu->Update(0.016f);
  ASSERT_NE(Prompt(menu), nullptr);
  Prompt(menu)->Cancel();
  // Declining leaves the record exactly as it was, so the offer is only put off.
  EXPECT_EQ(check->reconnectCookie, Record());
  app->RemoveObject(menu);
  // The first menu has spent its check, so it takes a new menu with the flag set to make the offer
  // again.
  DskMainMenuGUI* later = NewMenu(true);
  later->Update(0.016f);
  EXPECT_NE(Prompt(later), nullptr);
}
