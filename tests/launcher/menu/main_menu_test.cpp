/*
 * Drives the main menu frame by frame with fixed time steps and checks its opening, start-up
 * checks, dialogs, invites, pad input and the hand-over to a launched game. The fixture fills the
 * hook tables with lambdas that read and write its own members, so a test sets up a situation by
 * assigning a member and reads the outcome from another. What the menu gives to the application
 * lands in a plain vector, while its invite boxes and other windows go to a GUI layer. The hooks
 * must be in place before a menu is constructed, because construction already uses them, and the
 * menu must be released before they are cleared.
 */
#include "launcher/menu/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/app/pad_emulator.h"
#include "engine/audio/audio.h"
#include "engine/gui/gui_button.h"
#include "engine/online/discord_api.h"
#include "engine/online/steam_api.h"
#include "engine/online/steam_game_invite_event_param.h"
#include "engine/online/steam_game_invite_rich_presence_event_param.h"
#include "engine/storage/folder_package.h"
#include "engine/storage/package.h"
#include "engine/storage/platform_features.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "launcher/achievements/window_avatar_unlock.h"
#include "launcher/core/game_layer.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/core/mod_config.h"
#include "launcher/menu/credits.h"
#include "launcher/menu/game_intro_player.h"
#include "launcher/menu/pedestal.h"
#include "launcher/menu/pedestals_manager.h"
#include "launcher/menu/welcome_label.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/icon_helper.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/message_box2.h"
#include "launcher/gui/settings.h"
#include "launcher/menu/menu_hooks.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/achievements/window_achievements.h"
#include "launcher/services/feedback_window.h"
#include "launcher/services/services_hooks.h"
#include "launcher/services/side_button.h"
#include "launcher/services/supporters_manager.h"
#include "launcher/services/window_newsletter.h"
#include "launcher/services/window_supporter_acknowledgement.h"
#include "platform/win32/disk_space.h"
#include "platform/win32/process.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/steam_standin.h"

namespace {

// Being global, this outlives each fixture, so SetUp zeroes it. The hook that raises it needs no
// capture.
int g_loaderStarts = 0;

// The game layer as far as the menu starts it.
class CountingGame : public OrvGameLayer {
 public:
  // Nothing is started here. The count goes up before onStart runs, so the callback can look at
  // the program exactly as it stands at the moment of the start.
  void StartGame(Vyr::Object* picture) override {
    ++starts;
    lastPicture = picture;
    if (onStart) onStart();
  }
  int starts = 0;
  // Holds no reference, so compare it with null or another pointer but do not follow it after the
  // start.
  Vyr::Object* lastPicture = nullptr;
  std::function<void()> onStart;
};

// A launched intro that counts what the menu does with it.
class CountingIntro : public Vyr::AppObject {
 public:
  CountingIntro() : Vyr::AppObject("intro") {}
  // The time step is ignored: the count alone tells how many of the menu's updates were passed on
  // to the intro.
  int Update(Vyr::VyrTime dt) override {
    ++updates;
    return 1;
  }
  int updates = 0;
};

// A fresh root for each test, with the menu's surroundings replaced by members that the test can
// set and inspect.
class MainMenuTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    g_loaderStarts = 0;
    OrvMenuHooks& hooks = GetOrvMenuHooks();
    hooks = OrvMenuHooks{};
    // The menu's music and the warning of a missing sound device follow the audio device: open.
    ASSERT_TRUE(Vyr::Audio::Init());
    // The flag lives in the fixture: several menus made in one test share it, as menus of one
    // process do, and the next test starts again with false.
    hooks.getAutoStartDone = [this] { return autoStartDone; };
    hooks.setAutoStartDone = [this](bool v) { autoStartDone = v; };
    hooks.startupInviteConsumed = [] { return false; };
    // Binds a pointer to a fixture member, so TearDown has to unbind it before the fixture is
    // destroyed.
    GetOrvGameLayerEdges().layer.Bind(&game);
    hooks.startReturnLoader = [] { ++g_loaderStarts; };
    // The vector stands in for the application. It holds a strong reference, so a window lives on
    // after the menu that opened it, and it gives its members no updates of its own.
    hooks.insertIntoApp = [this](Vyr::Object* object) {
      app.push_back(object);
      return true;
    };
    hooks.getFeedbackButton = [this] { return feedback.Get(); };
    // These tests have no newsletter tab. The menu has to run without one, and the pad's left
    // shoulder still opens the newsletter window.
    hooks.getNewsletterButton = []() -> OrvSideButton* { return nullptr; };
    GetOrvServicesHooks() = OrvServicesHooks{};
    // Side buttons read the large-interface flag: off in fresh settings.
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder(VyrTest::MakeScratchFolder("main_menu_settings").string());
    hooks.setFeedbackButton = [this](OrvSideButton* b) { feedback = b; };
    hooks.getPendingInvite = [this] { return pendingInvite; };
    hooks.setPendingInvite = [this](const std::string& lobby) { pendingInvite = lobby; };
    // Looks through the vector at each call, so app.clear() has the same effect on the menu as the
    // player closing the box.
    hooks.appHoldsMessageBox = [this] { return !AppBoxes().empty(); };
    hooks.setCursorHidden = [this](bool hidden) { cursorHidden = hidden; };
    // Notes the path before answering, so a failed query is counted too. An empty freeSpace fails
    // with an error text; a value, even 0, is a successful answer.
    Win32StandIn::SetDiskFreeSpaceForTests([this](const std::string& path, uint64_t& available, std::string& error) {
      spaceQueries.push_back(path);
      if (!freeSpace) error = "No such device";
      available = freeSpace.value_or(0);
      return freeSpace.has_value();
    });
    layer = new OrvGUILayer();
    strings = new VyrTest::MemoryPackage("menu strings");
    // Loads the real English strings, because tests compare message text such as "at least 50 MB".
    // If the file cannot be read the table stays empty, and the assertion below stops the test
    // before its body runs.
    std::ifstream in(std::string(CONTENT_SOURCES) + "/lang_en/launcher.utf8", std::ios::binary);
    strings->Put("launcher.utf8", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    root->InsertObject(strings.Get(), Vyr::Root::PACKAGES);
    ASSERT_GT(root->LoadStrings("launcher.utf8"), 0);
  }
  void TearDown() override {
    // The menu is released first, while the hooks, the layer and the objects in the vector are all
    // still there. The hook tables are reset only afterwards, which also drops the lambdas that
    // captured this fixture.
    menu.Reset();
    feedback.Reset();
    app.clear();
    layer.Reset();
    GetOrvMenuHooks() = OrvMenuHooks{};
    GetOrvLauncherHooks().returnToLauncher = nullptr;
    GetOrvServicesHooks() = OrvServicesHooks{};
    OrvSettings::DestroyCurrent();
    // The disk-space function captures this fixture, and the process arguments and skipToGame
    // belong to the whole process. Left set, they would change what the next test's menu does at
    // its start.
    Win32StandIn::SetDiskFreeSpaceForTests(nullptr);
    Win32StandIn::SetProcessArgumentsForTests(std::nullopt);
    DuskvaneConfig::Instance()->skipToGame = 0;
    OrvSettings::SetFolder("");
    GetOrvGameLayerEdges().layer.Bind(nullptr);
    FreshRootTest::TearDown();
    Vyr::Audio::Shutdown();
  }
  // The new menu is constructed before the assignment releases the old one, so both exist for a
  // moment. The returned pointer holds no reference: it is good until the next Create or
  // menu.Reset(), unless something else holds the menu.
  OrvMainMenu* Create(bool skipIntro, bool changelog = false, bool news = false) {
    menu = new OrvMainMenu(skipIntro ? "MainMenu" : "Menu", skipIntro, changelog, news);
    return menu.Get();
  }
  // Runs updates of dt until `frames` have passed or one returns 0; the number run.
  static int Run(OrvMainMenu* m, int frames, float dt = 0.05f) {
    // The frame that returns 0 is counted, so a menu that ends in its fourth update gives 4.
    // Ending exactly in the last frame gives the same number as not ending at all, so callers that
    // need the difference ask for more frames than they expect.
    for (int i = 0; i < frames; ++i)
      if (m->Update(dt) == 0) return i + 1;
    return frames;
  }

  // The pointers are borrowed from the vector; do not use them after app.clear().
  std::vector<OrvMessageBox2*> AppBoxes() const {
    std::vector<OrvMessageBox2*> boxes;
    for (const auto& object : app)
      if (auto* box = Vyr::Cast<OrvMessageBox2>(object.Get())) boxes.push_back(box);
    return boxes;
  }
  // Boxes inserted into the GUI layer, such as the invite's, are found here and not by AppBoxes.
  std::vector<OrvMessageBox2*> LayerBoxes() {
    std::vector<Vyr::Object*> members;
    layer->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, members);
    std::vector<OrvMessageBox2*> boxes;
    for (Vyr::Object* object : members)
      if (auto* box = Vyr::Cast<OrvMessageBox2>(object)) boxes.push_back(box);
    return boxes;
  }
  // A menu past its skipped opening with the dialogs enabled and the start-up checks done.
  OrvMainMenu* CreateSettled() {
    // The first update ends the cover's request, the second reveals the menu and the third reaches
    // the free-space check. The cover is still falling afterwards: three frames of 0.15 leave it
    // at 0.55, so a test that needs it gone must run on.
    OrvMainMenu* m = Create(true);
    Run(m, 4, 0.1f);
    return m;
  }

  // Empty stands for no invite; otherwise the lobby's id as decimal text.
  std::string pendingInvite;
  // Starts as hidden, so finding false later proves that the menu itself brought the pointer back.
  bool cursorHidden = true;
  // 2 to the power of 40 bytes, far above the menu's limit, so the low-space box stays away unless
  // a test lowers the value.
  std::optional<uint64_t> freeSpace = uint64_t{1} << 40;
  std::vector<std::string> spaceQueries;
  Vyr::StrongRef<OrvGUILayer> layer;
  Vyr::StrongRef<VyrTest::MemoryPackage> strings;
  bool autoStartDone = false;
  CountingGame game;
  // A reference to the counter and not a copy, so it shows the current number of starts.
  const int& gameStarts = game.starts;
  // What the menu bound to the core's return-to-launcher edge, null when nothing or no function.
  void (*ReturnToLauncher() const)() {
    auto* bound = GetOrvLauncherHooks().returnToLauncher.Target<void (*)()>();
    return bound ? *bound : nullptr;
  }
  std::vector<Vyr::StrongRef<Vyr::Object>> app;
  Vyr::StrongRef<OrvSideButton> feedback;
  Vyr::StrongRef<OrvMainMenu> menu;
};

TEST_F(MainMenuTest, ReturnFromGameCoverRisesThenFallsAndRevealsAtOnce) {
  OrvMainMenu* m = Create(true);
  EXPECT_EQ(OrvMainMenu::Instance(), m);
  EXPECT_EQ(Vyr::Class::FindClass("OrvMainMenu"), OrvMainMenu::StaticClass());
  // The loader sets both flags again after construction.
  m->skipRequested = true;
  m->skipPending = true;
  EXPECT_FLOAT_EQ(m->GetFade(), 1.0f);
  m->Update(0.1f);  // the cover is full: the request ends, nothing revealed yet
  EXPECT_FALSE(m->skipRequested);
  EXPECT_TRUE(m->skipPending);
  EXPECT_FALSE(m->IsMenuShown());
  m->Update(0.1f);  // the entry steps run once, the cover falls by 1.5 per second
  EXPECT_FALSE(m->skipPending);
  EXPECT_TRUE(m->IsSkipped());
  EXPECT_TRUE(m->IsMenuShown());
  EXPECT_TRUE(m->IsGreeted());
  EXPECT_TRUE(m->AreDialogsEnabled());
  // The timer does not rest at zero: it reads -5 once the pedestals' time has come, whether by the
  // clock or, as here, by a skip.
  EXPECT_FLOAT_EQ(m->GetPedestalTimer(), -5.0f);
  EXPECT_NEAR(m->GetFade(), 0.85f, 1e-5f);
  // Five more frames take 5 * 0.15 from 0.85 and leave 0.1. The sixth would reach -0.05, and the
  // cover stops at 0.
  Run(m, 5, 0.1f);
  EXPECT_NEAR(m->GetFade(), 0.1f, 1e-5f);
  Run(m, 1, 0.1f);
  EXPECT_FLOAT_EQ(m->GetFade(), 0.0f);
  EXPECT_EQ(gameStarts, 0);  // a return from the game never starts it again
}

TEST_F(MainMenuTest, CoverRisesByThreePerSecondWhenASkipIsAskedFor) {
  OrvMainMenu* m = Create(false);
  EXPECT_FLOAT_EQ(m->GetFade(), 0.0f);
  m->skipRequested = true;
  m->skipPending = true;
  // Frames of 0.1 s add 0.3 each: 0.3, 0.6, 0.9, and then 1.2 held at 1. The request ends in that
  // fourth frame, but the reveal waits for the fifth, so the menu appears only behind a full
  // cover.
  m->Update(0.1f);
  EXPECT_NEAR(m->GetFade(), 0.3f, 1e-5f);
  Run(m, 2, 0.1f);
  EXPECT_NEAR(m->GetFade(), 0.9f, 1e-5f);
  EXPECT_TRUE(m->skipRequested);
  m->Update(0.1f);
  EXPECT_FLOAT_EQ(m->GetFade(), 1.0f);
  EXPECT_FALSE(m->skipRequested);
  EXPECT_FALSE(m->IsMenuShown());
  m->Update(0.1f);
  EXPECT_TRUE(m->IsMenuShown());
}

TEST_F(MainMenuTest, OpeningTimelineRevealsAtThirtyOneShowsPedestalsAtThirtyTwoAndGreetsAtThirtyEight) {
  OrvMainMenu* m = Create(false);
  EXPECT_FALSE(m->IsAutoStart());
  // Steps of 0.25 s are exact in binary, so the clock does not drift over 152 frames and each
  // threshold is met on a known frame: 124 for 31 s, 128 for 32 s and 152 for 38 s.
  Run(m, 123, 0.25f);  // 30.75 s
  EXPECT_FALSE(m->IsMenuShown());
  m->Update(0.25f);
  EXPECT_TRUE(m->IsMenuShown());
  EXPECT_FALSE(m->IsSkipped());
  Run(m, 3, 0.25f);  // 31.75 s
  // Counts down to the pedestals: 127 frames make 31.75 s, a quarter of a second before 32.
  EXPECT_NEAR(m->GetPedestalTimer(), 0.25f, 1e-3f);
  ASSERT_NE(m->GetAvatarButton(), nullptr);
  EXPECT_FALSE(m->GetAvatarButton()->visible);
  m->Update(0.25f);  // 32 s: the pedestals' time, with the avatar button
  EXPECT_FLOAT_EQ(m->GetPedestalTimer(), -5.0f);
  EXPECT_TRUE(m->GetAvatarButton()->visible);
  EXPECT_FALSE(m->GetBackground()->IsLoopPhase()) << "the intro plays on under the menu";
  Run(m, 23, 0.25f);  // 37.75 s
  EXPECT_FALSE(m->AreDialogsEnabled());
  ASSERT_NE(m->GetWelcomeLabel(), nullptr);
  EXPECT_EQ(m->GetWelcomeLabel()->GetName(), "Label");
  EXPECT_FALSE(m->GetWelcomeLabel()->IsActive());
  m->Update(0.25f);
  EXPECT_TRUE(m->GetWelcomeLabel()->IsActive());
  EXPECT_TRUE(m->IsGreeted());
  EXPECT_TRUE(m->AreDialogsEnabled());
  EXPECT_EQ(gameStarts, 0);
}

TEST_F(MainMenuTest, TheOpeningStartsTheLogoAtThirtyOneShowsThePedestalsAtThirtyTwoAndOpensTheGamesAfterTheChecks) {
  OrvMainMenu* m = Create(false);
  // This local hides the fixture's counting game layer of the same name for the rest of the test.
  OrvLauncherGameInfo game;
  game.name = "Duskvane";
  game.gameId = 2;
  game.status = 3;
  game.currentGame = true;
  OrvLauncherPedestalInfo ownInfo;
  ownInfo.games = {game};
  OrvLauncherPedestalInfo otherInfo = ownInfo;
  // The two records differ in which one is the current game, and that decides which pedestal
  // GetOwnPedestal() returns.
  otherInfo.games[0].currentGame = false;
  otherInfo.games[0].gameId = 1;
  OrvPedestalsManager::Records records;
  records[1] = ownInfo;
  records[4] = otherInfo;
  m->GetPedestals()->BuildPedestals(records);
  ASSERT_EQ(m->GetPedestals()->GetName(), "Pedestals");
  OrvPedestal* own = m->GetPedestals()->GetOwnPedestal();
  ASSERT_NE(own, nullptr);
  ASSERT_NE(m->GetLogo(), nullptr);
  EXPECT_EQ(m->GetLogo()->GetName(), "OrvLogo");
  Run(m, 123, 0.25f);  // 30.75 s
  // The logo object exists from the start but is not yet a member of the menu, so the lookup by
  // name finds nothing until the reveal inserts it.
  EXPECT_EQ(m->FindObject("OrvLogo"), nullptr);
  m->Update(0.25f);
  EXPECT_EQ(m->FindObject("OrvLogo"), m->GetLogo()) << "the logo comes with the menu";
  EXPECT_FALSE(own->shown);
  Run(m, 4, 0.25f);  // 32 s
  EXPECT_TRUE(own->shown);
  EXPECT_FLOAT_EQ(own->appearTimer, 0.0f);
  EXPECT_FLOAT_EQ(m->GetPedestals()->Pedestals()[1]->appearDelay, 1.0f) << "one after the other";
  EXPECT_GT(m->GetPedestals()->Pedestals()[1]->appearTimer, 0.0f);
  // After the start-up checks the game's pedestal opens by itself one second later.
  freeSpace = OrvMainMenu::kMinFreeBytes;
  // The dialogs are enabled at 38 s and the checks take the frames after that, so at 38.5 s the
  // one-second wait is still running. The six further frames reach 40 s, which leaves room for
  // both.
  Run(m, 26, 0.25f);  // 38.5 s
  EXPECT_FALSE(own->open);
  Run(m, 6, 0.25f);
  EXPECT_TRUE(own->open);
  // Its pad targets (the logo, once open) come before the avatar button's and the side buttons'.
  Vyr::StrongRef<Vyr::VyrController> pad(new Vyr::VyrController("pad"));
  root->GetInputState().activePad = pad.Get();
  m->RefreshPadNavigation();
  // Two pedestals, the avatar button and the side buttons' target make four. The expected centre
  // is the middle of 1097 and 1259, which is 1178, converted from pedestal to screen coordinates.
  ASSERT_EQ(m->GetPadNavigation()->targets.size(), 4u);
  EXPECT_FLOAT_EQ(m->GetPadNavigation()->targets[0].centreX, m->GetPedestals()->ToScreen({(1097 + 1259) / 2.0f, 0}).x)
      << "the last pedestal first";
  // Cleared before the local pad is released, so that no later code finds it as the active one.
  root->GetInputState().activePad = nullptr;
}

TEST_F(MainMenuTest, HoldingAKeySkipsOnlyBeforeThePedestals) {
  OrvMainMenu* m = Create(false);
  Vyr::InputState& input = root->GetInputState();
  input.keys[0x41] = Vyr::KEY_HELD;
  // Nine frames of 0.05 s make 0.45 s, which is too short; the tenth completes half a second and
  // asks for the skip.
  Run(m, 9, 0.05f);  // 0.45 s held
  EXPECT_FALSE(m->skipRequested);
  m->Update(0.05f);
  EXPECT_TRUE(m->skipRequested);
  EXPECT_TRUE(m->skipPending);

  Vyr::StrongRef<OrvMainMenu> late(new OrvMainMenu("Menu", false, false, false));
  input.keys[0x41] = 0;
  // 581 frames of 0.05 s make 29.05 s, which leaves 2.95 s until the pedestals. The key is up
  // during this time, so the frames do not count as a hold.
  Run(late.Get(), 581, 0.05f);  // pedestal timer below 3
  input.keys[0x41] = Vyr::KEY_HELD;
  // A whole second, twice the hold that was enough above, so the refusal comes from the late
  // moment and not from too short a press.
  Run(late.Get(), 20, 0.05f);
  EXPECT_FALSE(late->skipRequested);
  input.keys[0x41] = 0;
}

TEST_F(MainMenuTest, DirectStartHappensOncePerProcess) {
  DuskvaneConfig::Instance()->skipToGame = 1;
  OrvMainMenu* m = Create(false);
  EXPECT_TRUE(m->IsAutoStart());
  // The cover, the entry steps with the save-path check, the free-space check, then the start,
  // whose update returns 0.
  EXPECT_EQ(Run(m, 10, 0.1f), 4);
  EXPECT_EQ(gameStarts, 1);
  EXPECT_TRUE(autoStartDone);

  // skipToGame is still set; only the flag that the first start left behind keeps this menu from
  // starting the game.
  OrvMainMenu* again = Create(false);
  EXPECT_FALSE(again->IsAutoStart());
  Run(again, 10, 0.1f);
  EXPECT_EQ(gameStarts, 1);

  // The news comes first: no direct start.
  autoStartDone = false;
  // The process flag was cleared above, so the news is the one thing left that can prevent the
  // direct start.
  OrvMainMenu* news = Create(false, false, true);
  EXPECT_FALSE(news->IsAutoStart());
}

TEST_F(MainMenuTest, TheDirectStartTakesTheLauncherPackagesAndTheMenuOutBeforeTheGameStarts) {
  DuskvaneConfig::Instance()->skipToGame = 1;
  // The names are close on purpose: "launcher_memstr.pac" has to go while "launcher.pac" stays, so
  // a test for a common beginning or ending would not pick the right ones.
  for (const char* name : {"launcher", "launcher_memstr", "launcher_memstr.pac", "dsk_movies", "common", "launcher.pac"})
    root->InsertObject(new Vyr::FolderPackage(name), Vyr::Root::PACKAGES);
  OrvMainMenu* m = Create(false);
  // Gives the menu a parent, so that the count of 0 seen during the start shows it was really
  // taken out.
  root->InsertObject(m);
  Vyr::WeakRef alive(m);
  // Neither starting value can pass the assertions below, so the test also fails if onStart never
  // runs.
  int packagesAtStart = -1;
  uint32_t parentsAtStart = 99;
  // Packages and parents are read inside the start itself. Looking after Run would not show
  // whether the removal came before the game started or after it.
  game.onStart = [&] {
    std::vector<Vyr::Object*> packages;
    root->EnumObjects(Vyr::Root::PACKAGES, packages);
    packagesAtStart = static_cast<int>(packages.size());
    parentsAtStart = m->GetParentCount();
  };
  EXPECT_EQ(Run(m, 10, 0.1f), 4);
  EXPECT_EQ(gameStarts, 1);
  EXPECT_EQ(parentsAtStart, 0u);
  EXPECT_EQ(packagesAtStart, 3);  // the two kept and the test's strings
  for (const char* kept : {"common", "launcher.pac", "menu strings"})
    EXPECT_NE(root->FindObject(kept, Vyr::Package::StaticClass(), Vyr::Root::PACKAGES), nullptr) << kept;
  EXPECT_NE(alive.GetAs<Vyr::Object>(), nullptr) << "the test still holds the menu";
}

TEST_F(MainMenuTest, FeedbackTabAndReturnHook) {
  OrvMainMenu* m = Create(false);
  ASSERT_TRUE(feedback);
  EXPECT_EQ(feedback->GetName(), "feedback_button");
  EXPECT_EQ(app.size(), 1u);
  EXPECT_EQ(feedback->hideCount, 1);  // kept in until the menu is revealed
  ASSERT_NE(ReturnToLauncher(), nullptr);
  // The first pair of brackets fetches the bound function and the second calls it.
  ReturnToLauncher()();
  EXPECT_EQ(g_loaderStarts, 1);
  m->skipRequested = m->skipPending = true;
  // The cover needs four frames to fill from 0 and the fifth reveals the menu, which takes back
  // the one hide that was counted on the tab.
  Run(m, 5, 0.1f);
  EXPECT_EQ(feedback->hideCount, 0);

  // The tab outlives the first menu because the vector and the fixture both hold it.
  Create(false);  // a second menu finds the tab and makes no other
  EXPECT_TRUE(log->Contains("Orv: Feedback button already created"));
  EXPECT_EQ(app.size(), 1u);
}

// Once the menu is up its side tabs stay out, and the pad's back button and left shoulder open the
// feedback and newsletter windows; not while the achievements are shown.
TEST_F(MainMenuTest, ThePadsBackAndLeftShoulderOpenTheFeedbackAndNewsletterWindowsBesideTheTabs) {
  OrvMainMenu* m = CreateSettled();
  ASSERT_TRUE(m->IsMenuShown());
  ASSERT_TRUE(feedback);
  EXPECT_FLOAT_EQ(feedback->shownTime, 2.0f);
  Vyr::StrongRef<Vyr::VyrController> pad(new Vyr::VyrController("pad"));
  pad->connected = 1;
  Vyr::InputState& input = root->GetInputState();
  input.activePad = pad.Get();
  // Plays one press over one frame. The button is cleared so that the next frame does not see it
  // again, and blocked is put back to 0 so that input taken by one press does not affect the next.
  auto press = [&](int button) {
    pad->buttons[button] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    m->Update(0.05f);
    pad->buttons[button] = 0;
    input.blocked = 0;
  };
  // Compares class and name, so a window of the right kind under another name is not counted.
  auto count = [&](const Vyr::Class* cls, const char* name) {
    return std::count_if(app.begin(), app.end(), [&](const Vyr::StrongRef<Vyr::Object>& o) {
      return o->CastTo(cls) && o->GetName() == name;
    });
  };
  // The pad glyphs move on with the menu's frames.
  OrvIconHelper::Instance()->SetClock(0.0f);
  // Taken after the tabs are in, so the later comparison measures only the windows that the two
  // buttons opened.
  const size_t before = app.size();
  press(Vyr::VyrController::BUTTON_BACK);
  EXPECT_FLOAT_EQ(OrvIconHelper::Instance()->GetClock(), 0.05f);
  EXPECT_EQ(count(OrvFeedbackWindow::StaticClass(), "feedback"), 1);
  press(Vyr::VyrController::BUTTON_LEFT_SHOULDER);
  ASSERT_EQ(count(OrvWindowNewsletter::StaticClass(), "newsletter"), 1);
  EXPECT_EQ(app.size(), before + 2);
  // The open newsletter is sent back, not opened twice.
  press(Vyr::VyrController::BUTTON_LEFT_SHOULDER);
  EXPECT_EQ(count(OrvWindowNewsletter::StaticClass(), "newsletter"), 1);
  EXPECT_NE(OrvWindowNewsletter::Instance()->GetState(), Vyr::GUIFrame::APPEARING);

  // The achievements window goes into the GUI layer and not into the application, and its presence
  // there is enough to hold the back button off.
  Vyr::StrongRef<OrvWindowAchievements> awards(new OrvWindowAchievements("Awards"));
  layer->InsertObject(awards.Get());
  press(Vyr::VyrController::BUTTON_BACK);
  EXPECT_EQ(count(OrvFeedbackWindow::StaticClass(), "feedback"), 1) << "not over the achievements";
  awards->DetachFromParents();
  input.activePad = nullptr;
}

// A supporter who has not answered is asked once the menu is up and no other window is open; an
// answer still to come waits for the status; a known answer asks nothing.
TEST_F(MainMenuTest, ThePendingSupporterIsAskedOnceNoOtherWindowIsOpen) {
  auto asked = [&] {
    int n = 0;
    for (Vyr::AppObject* w : layer->Windows().Members())
      if (Vyr::Cast<OrvWindowSupporterAcknowledgement>(w) && w->GetName() == "supporter acknowledgement") ++n;
    return n;
  };
  // Set before the manager is constructed, so that the manager works in the scratch folder from
  // its beginning.
  OrvSupportersManager::SetFolder(VyrTest::MakeScratchFolder("menu_supporters").string());
  // The manager is not passed to the menu, which finds the live one by itself; the test steers it
  // through cachedStatus.
  auto supporters = std::make_unique<OrvSupportersManager>();
  // The first column is the status while the menu starts, the second the status that arrives while
  // another window is open, and the last the number of questions expected.
  const struct {
    int32_t status, later;
    int asked;
  } cases[] = {{OrvSupporterPending, OrvSupporterPending, 1},
               {OrvSupporterUndetermined, OrvSupporterPending, 1},
               {OrvSupporterUndetermined, OrvSupporterCredited, 0},
               {OrvSupporterAnonymous, OrvSupporterPending, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    supporters->cachedStatus = c.status;
    // Another window open: the question waits for it.
    Vyr::StrongRef<OrvWindowAchievements> other(new OrvWindowAchievements("Awards"));
    // Inserted before the menu is made. Added later, it could miss the frames in which the
    // question would already have been asked.
    layer->InsertObject(other.Get());
    OrvMainMenu* m = CreateSettled();
    ASSERT_TRUE(m->IsMenuShown());
    // The answer changes during the wait. Undetermined turning into pending still leads to a
    // question, while undetermined turning into credited leads to none.
    supporters->cachedStatus = c.later;
    Run(m, 2, 0.1f);
    EXPECT_EQ(asked(), 0);
    other->DetachFromParents();
    Run(m, 2, 0.1f);
    EXPECT_EQ(asked(), c.asked);
    // Put off: not asked again by this menu.
    const std::vector<Vyr::AppObject*> open(layer->Windows().Members().begin(), layer->Windows().Members().end());
    // Walks a copy of the list, because detaching a window changes the layer's own members. The
    // strong reference keeps the window alive until its detaching has finished.
    for (Vyr::AppObject* w : open) {
      Vyr::StrongRef<Vyr::AppObject> held(w);
      w->DetachFromParents();
    }
    Run(m, 2, 0.1f);
    EXPECT_EQ(asked(), 0);
    // This round's menu is released before the next round changes the status, so it cannot react
    // to it.
    menu.Reset();
  }
  // The manager is destroyed while the scratch folder is still the one set.
  supporters.reset();
  OrvSupportersManager::SetFolder("");
}

// The avatars the game granted are presented one at a time once the menu is up and no other window
// is open; a ticked avatar would fly to the menu's avatar button.
TEST_F(MainMenuTest, GrantedAvatarsArePresentedOneAtATimeOnceNoOtherWindowIsOpen) {
  // Supplies a table of three avatars through the package that is already in the root. It is
  // written before the manager is created, and the check of avatar 4 confirms that the table was
  // found.
  strings->Put("data\\launcher_avatars.csv", "id;origin;price;type\r\n1;2;0;0\r\n3;2;100;0\r\n4;2;250;0");
  Vyr::StrongRef<OrvAvatarManager> avatars(new OrvAvatarManager);
  ASSERT_TRUE(avatars->GetAvatar(4).first);
  auto presented = [&] {
    std::vector<OrvWindowAvatarUnlock*> found;
    for (Vyr::AppObject* w : layer->Windows().Members())
      if (auto* unlock = Vyr::Cast<OrvWindowAvatarUnlock>(w)) found.push_back(unlock);
    return found;
  };
  // As the game's grants offer them.
  avatars->OfferUnlockedWindow(3);
  // Two offers wait at once; the loop below expects them in the order in which they were made, 3
  // and then 4.
  avatars->OfferUnlockedWindow(4);
  Vyr::StrongRef<OrvWindowAchievements> other(new OrvWindowAchievements("Awards"));
  layer->InsertObject(other.Get());
  OrvMainMenu* m = CreateSettled();
  ASSERT_TRUE(m->AreDialogsEnabled());
  Run(m, 2, 0.1f);
  EXPECT_TRUE(presented().empty()) << "not over another window";
  other->DetachFromParents();
  for (int32_t expected : {3, 4}) {
    SCOPED_TRACE(expected);
    Run(m, 2, 0.1f);
    const std::vector<OrvWindowAvatarUnlock*> shown = presented();
    ASSERT_EQ(shown.size(), 1u) << "one at a time";
    EXPECT_EQ(shown[0]->GetAvatarId(), expected);
    ASSERT_NE(m->GetAvatarButton(), nullptr);
    ASSERT_TRUE(shown[0]->HasTargetPoint());
    EXPECT_FLOAT_EQ(shown[0]->GetTargetPoint().x, m->GetAvatarButton()->position.x);
    EXPECT_FLOAT_EQ(shown[0]->GetTargetPoint().y, m->GetAvatarButton()->position.y);
    // Closed: the avatar is unlocked and the window leaves the layer.
    Vyr::StrongRef<OrvWindowAvatarUnlock> held(shown[0]);
    // The event names the close button as its sender, as a click on it would.
    Vyr::Event close(&Vyr::GUIEventActivated, OrvWindowAvatarUnlock::ID_CLOSE, held->GetCloseButton());
    held->ProcessEvent(&close);
    EXPECT_EQ(avatars->GetAvatar(expected).second.state, static_cast<int32_t>(OrvAvatarState::Unlocked));
    held->DetachFromParents();
  }
  // Both offers are used up, so further frames must open nothing.
  Run(m, 2, 0.1f);
  EXPECT_TRUE(presented().empty()) << "every offer presented once";
  EXPECT_TRUE(avatars->GetUnlockedOffers().empty());
  // The menu goes before the avatar manager that it takes the offers from.
  menu.Reset();
  avatars.Reset();
}

TEST_F(MainMenuTest, TheLogoFollowsTheCreditsDownOnAnEasedCurve) {
  // The expected values lie on 2r² up to one half and on 1 - 2(1 - r)² above it: 0.25 gives 0.125
  // and 0.75 gives 0.875. A reveal beyond 1 is held at 1, so 3 moves the logo no further than its
  // end.
  const struct {
    float reveal, eased;
  } cases[] = {{0.0f, 0.0f}, {0.25f, 0.125f}, {0.5f, 0.5f}, {0.75f, 0.875f}, {1.0f, 1.0f}, {3.0f, 1.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(OrvMainMenu::CreditsEase(c.reveal), c.eased) << c.reveal;
}

TEST_F(MainMenuTest, FreeSpaceBelowFiftyMegabytesShowsTheAvailableMegabytes) {
  // The limit is 50 * 1048576 = 52428800 bytes, and exactly that much is enough. One byte less is
  // 49.99 MB, rounded down to 49. Less than one megabyte would round to 0 and is shown as 1. A
  // failed query shows no box and is only logged.
  const struct {
    std::optional<uint64_t> bytes;
    const char* shown;  // null: no box
  } cases[] = {{52428800, nullptr}, {52428799, "Only 49 MB"}, {1048575, "Only 1 MB"}, {0, "Only 1 MB"},
               {std::nullopt, nullptr}};
  Vyr::SaveManager2* saves = Vyr::SaveManager2::Get();
  saves->SetSaveOnDelete(false);
  const std::string folder = VyrTest::MakeScratchFolder("main_menu_free_space").string();
  saves->SetSavePath(folder);
  for (const auto& c : cases) {
    // A box left over from the case before would be counted again, and the pointer flag would
    // still read as shown.
    app.clear();
    cursorHidden = true;
    freeSpace = c.bytes;
    OrvMainMenu* m = Create(true);
    // The free-space check comes in the third update, and the assertion after it makes sure that
    // it asked once only.
    Run(m, 3, 0.1f);
    ASSERT_EQ(spaceQueries.size(), 1u);
    EXPECT_EQ(spaceQueries.back(), folder);
    spaceQueries.clear();
    std::vector<OrvMessageBox2*> boxes = AppBoxes();
    if (!c.shown) {
      EXPECT_TRUE(boxes.empty()) << c.bytes.value_or(0);
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u) << *c.bytes;
    EXPECT_EQ(boxes[0]->GetName(), "msg_tit_info");
    EXPECT_NE(boxes[0]->GetMessage().find(c.shown), std::string::npos) << boxes[0]->GetMessage();
    EXPECT_NE(boxes[0]->GetMessage().find("at least 50 MB"), std::string::npos);
    EXPECT_EQ(boxes[0]->GetCancelButton(), nullptr);
    EXPECT_FALSE(cursorHidden);
  }
  EXPECT_TRUE(log->Contains("Cannot identify amount of space available on " + folder + ": No such device"));
  root->RemoveObject(saves);
}

TEST_F(MainMenuTest, TheDirectStartWaitsForTheLowSpaceBox) {
  DuskvaneConfig::Instance()->skipToGame = 1;
  freeSpace = 1000;
  OrvMainMenu* m = Create(false);
  // All 20 frames run without one returning 0, so the menu stays alive behind the box instead of
  // starting or ending.
  EXPECT_EQ(Run(m, 20, 0.1f), 20);
  EXPECT_EQ(gameStarts, 0);
  ASSERT_EQ(AppBoxes().size(), 1u);
  app.clear();  // the player closed it
  // With the box gone the very next update starts the game and returns 0, so Run stops after one
  // frame of the two allowed.
  EXPECT_EQ(Run(m, 2, 0.1f), 1);
  EXPECT_EQ(gameStarts, 1);
}

TEST_F(MainMenuTest, ConnectLobbySkipsAtOnceAndStartsUnlessTheInviteWasTaken) {
  Win32StandIn::SetProcessArgumentsForTests(std::vector<std::string>{"duskvane", "+connect_lobby", "109775240917"});
  OrvMainMenu* m = Create(false);
  // The argument alone is enough, as skipToGame is not set here. Construction already asks for the
  // skip and fills the cover, so the start comes in the fourth update just as a direct start does.
  EXPECT_TRUE(m->skipRequested);
  EXPECT_FLOAT_EQ(m->GetFade(), 1.0f);
  EXPECT_EQ(Run(m, 10, 0.1f), 4);
  EXPECT_EQ(gameStarts, 1);

  // Back from the game: the invite was consumed there, and the direct start is done.
  GetOrvMenuHooks().startupInviteConsumed = [] { return true; };
  OrvMainMenu* back = Create(true);
  // All ten frames run, so no update ended this menu with a start.
  EXPECT_EQ(Run(back, 10, 0.1f), 10);
  EXPECT_EQ(gameStarts, 1);
}

TEST_F(MainMenuTest, ASkipToGameWithNewsShowsTheNewsFirst) {
  DuskvaneConfig::Instance()->skipToGame = 1;
  OrvMainMenu* m = Create(false, false, true);
  EXPECT_FALSE(m->IsAutoStart());
  Run(m, 10, 0.1f);
  EXPECT_EQ(gameStarts, 0);
  // No configuration holds news here: the warning, and the other checks follow.
  EXPECT_TRUE(log->Contains("no news to show"));
  // One query in ten frames: the check ran after the missing news and was not repeated.
  EXPECT_EQ(spaceQueries.size(), 1u);
}

TEST_F(MainMenuTest, APendingInviteAsksOnceAndHoldsTheMenuUntilAnswered) {
  OrvMainMenu* m = CreateSettled();
  ASSERT_TRUE(m->AreDialogsEnabled());

  Vyr::StrongRef<Vyr::VyrSteamGameInviteEventParam> param(new Vyr::VyrSteamGameInviteEventParam(7, 109775240917ull));
  Vyr::Event invite(&Vyr::VyrSteamGameInviteEvent, 1, param.Get());
  // The result is 0 although the invite was taken note of. The 64-bit lobby id is kept as text;
  // the box appears only with a later update.
  EXPECT_EQ(m->ProcessEvent(&invite), 0);
  EXPECT_EQ(pendingInvite, "109775240917");

  // A result of 0 does not mean here that the menu has ended, only that the frame stopped at the
  // unanswered invite. Five such frames must still give a single box.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(m->Update(0.1f), 0);
  ASSERT_EQ(LayerBoxes().size(), 1u);
  OrvMessageBox2* box = LayerBoxes()[0];
  EXPECT_EQ(box, m->GetInviteBox());
  EXPECT_EQ(box->GetName(), "wnd_invite_title");
  EXPECT_EQ(box->GetListener(), m);
  ASSERT_NE(box->GetCancelButton(), nullptr);

  // "No" from another sender is not the answer; from the box it drops the invite.
  Vyr::Event stray(&Vyr::GUIEventActivated, ORV_MSGBOX_EVENT_CANCEL, m);
  m->ProcessEvent(&stray);
  EXPECT_EQ(pendingInvite, "109775240917");
  Vyr::Event no(&Vyr::GUIEventActivated, ORV_MSGBOX_EVENT_CANCEL, box);
  EXPECT_EQ(m->ProcessEvent(&no), 1);
  EXPECT_EQ(pendingInvite, "");
  EXPECT_EQ(m->Update(0.1f), 1);
  EXPECT_EQ(gameStarts, 0);
}

TEST_F(MainMenuTest, YesToAnInviteStartsTheGame) {
  OrvMainMenu* m = CreateSettled();
  // Setting the member has the same effect as an invite event, because the menu reads the pending
  // lobby through the hook.
  pendingInvite = "42";
  EXPECT_EQ(m->Update(0.1f), 0);
  auto* box = Vyr::Cast<OrvMessageBox2>(m->GetInviteBox());
  ASSERT_NE(box, nullptr);
  Vyr::Event yes(&Vyr::GUIEventActivated, ORV_MSGBOX_EVENT_OK, box);
  m->ProcessEvent(&yes);
  EXPECT_EQ(gameStarts, 1);
  EXPECT_EQ(pendingInvite, "42");  // for the game's own invite listener
}

TEST_F(MainMenuTest, OnlyTheLobbyIdOfAnInviteIsKeptAndOtherBackendsGetTheirOwnBox) {
  OrvMainMenu* m = CreateSettled();
  // No lobby, another kind of parameter, none at all: nothing kept.
  Vyr::StrongRef<Vyr::Object> noLobby(new Vyr::VyrSteamGameInviteEventParam(7, 0));
  Vyr::StrongRef<Vyr::Object> otherKind(new Vyr::VyrSteamGameInviteRichPresenceEventParam("+connect_lobby 5; rm"));
  // The cast gives the null the same type as the other two entries, which a braced list in a for
  // loop needs.
  for (Vyr::Object* param : {noLobby.Get(), otherKind.Get(), static_cast<Vyr::Object*>(nullptr)}) {
    Vyr::Event invite(&Vyr::VyrSteamGameInviteEvent, 1, param);
    EXPECT_EQ(m->ProcessEvent(&invite), 0);
    EXPECT_EQ(pendingInvite, "");
  }
  // The same parameter under its own event does get a reaction, a box with a single button. Its
  // text is not searched for a lobby, so nothing becomes pending.
  Vyr::Event other(&Vyr::VyrSteamGameInviteRichPresenceEvent, 1, otherKind.Get());
  EXPECT_EQ(m->ProcessEvent(&other), 0);
  ASSERT_EQ(LayerBoxes().size(), 1u);
  EXPECT_EQ(LayerBoxes()[0]->GetName(), "wnd_invite_different_backend_title");
  EXPECT_EQ(LayerBoxes()[0]->GetCancelButton(), nullptr);
  EXPECT_EQ(pendingInvite, "");
  // With no invite pending the box does not hold the menu, and the update goes through with 1.
  EXPECT_EQ(m->Update(0.1f), 1);
}

TEST_F(MainMenuTest, BothSlotsOfAProfileCorruptBlameTheSaveFolder) {
  Vyr::SaveManager2* saves = Vyr::SaveManager2::Get();
  saves->SetSaveOnDelete(false);
  const std::filesystem::path folder = VyrTest::MakeScratchFolder("main_menu_saves");
  std::filesystem::create_directories(folder / "Users" / "ann" / "Saves");
  saves->SetSavePath(folder.string() + "\\Users\\ann\\Saves");  // kept with the engine's separators
  // One slot lost is the ordinary recovery: no box.
  saves->HandleCorruptedProfile("Ann", false, 2);
  Run(Create(true), 3, 0.1f);
  EXPECT_TRUE(AppBoxes().empty());

  saves->HandleCorruptedProfile("Ann", true, 2);
  Run(Create(true), 3, 0.1f);
  ASSERT_EQ(AppBoxes().size(), 1u);
  // The path is expected in the file system's own form although it was set with mixed separators.
  // The word after it makes sure that the folder's name is shown whole and with nothing added.
  EXPECT_NE(AppBoxes()[0]->GetMessage().find((folder / "Users" / "ann" / "Saves").string() + " holds"), std::string::npos)
      << AppBoxes()[0]->GetMessage();
  EXPECT_FALSE(cursorHidden);
  root->RemoveObject(saves);
}

TEST_F(MainMenuTest, CtrlAltAndAKeyRunTheCrashTestsOnlyWithTheMarkerFile) {
  // In this style the child process runs the whole test again from its beginning up to the death
  // check, instead of going on from a copy of a process that may have other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path previous = std::filesystem::current_path();
  // The marker file is looked for in the current folder, so an empty scratch folder guarantees
  // that the first press finds none.
  std::filesystem::current_path(VyrTest::MakeScratchFolder("main_menu_crash"));
  OrvMainMenu* m = CreateSettled();
  Vyr::InputState& input = root->GetInputState();
  // Holds or releases Ctrl (0x11) and Alt (0x12), presses one key and calls the crash check
  // directly, without a whole menu update. Clearing blocked first lets a test read afterwards
  // whether this press took the input.
  auto press = [&](int key, bool ctrl, bool alt) {
    input.blocked = 0;
    input.keys[0x11] = ctrl ? Vyr::KEY_HELD : 0;
    input.keys[0x12] = alt ? Vyr::KEY_HELD : 0;
    input.keys[key] = Vyr::KEY_HELD | Vyr::KEY_PRESSED;
    m->UpdateCrashTest();
    input.keys[key] = 0;
  };
  press('1', true, true);
  EXPECT_FALSE(log->Contains("Testing Exception")) << "no marker file";
  EXPECT_EQ(input.blocked, 0);
  { std::ofstream(OrvMainMenu::kCrashTestFile) << "yes"; }
  // With the marker file in place, either modifier alone still runs nothing.
  press('1', true, false);
  press('1', false, true);
  EXPECT_FALSE(log->Contains("Testing Exception"));
  // The last test throws, and a key of no test only takes the input.
  EXPECT_THROW(press(0x08, true, true), int);
  input.keys[0x08] = 0;  // the throw left it pressed
  EXPECT_TRUE(log->Contains("Testing Exception: 13"));
  press('Q', true, true);
  EXPECT_EQ(input.blocked, 1);
  // Each other test ends the process its own way; its log line, echoed to standard error, names
  // the test the key ran.
  const struct {
    int key;
    int test;
  } keys[] = {{0xC0, 0}, {'1', 1}, {'9', 9}, {'0', 10}, {0xBD, 11}, {0xBB, 12}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.test);
    // Any exit status is accepted, since the tests end the process in different ways; the log line
    // decides. The newline at its end keeps test 1 from matching the lines of 10, 11 or 12.
    // Echoing is turned on inside the child only.
    EXPECT_EXIT(
        {
          root->SetEchoToStdErr(true);
          press(k.key, true, true);
        },
        [](int) { return true; }, "Testing Exception: " + std::to_string(k.test) + "\n");
  }
  // Clears the keys left held by the presses, then leaves the scratch folder, because the current
  // folder belongs to the whole process.
  input.Reset();
  std::filesystem::current_path(previous);
}

TEST_F(MainMenuTest, TheMenuSetsTheLauncherPresence) {
  // No update is run, so the presence has to come from construction alone.
  Create(true);
  ASSERT_TRUE(Vyr::VyrDiscord_API::Instance()->HasActivity());
  EXPECT_EQ(Vyr::VyrDiscord_API::Instance()->GetActivity().largeImage, "duskvane_rp");
}

TEST_F(MainMenuTest, ALaunchDrivesTheIntroForTenSecondsThenHandsItToTheApplication) {
  for (bool instant : {false, true}) {
    OrvMainMenu* m = CreateSettled();
    // Four of these frames are enough to bring the cover from 0.55 to 0. The launch has to begin
    // with a clear screen, or the instant case would start with part of its fade already done.
    Run(m, 10, 0.1f);
    ASSERT_FLOAT_EQ(m->GetFade(), 0.0f);
    root->InsertObject(m);
    Vyr::StrongRef<CountingIntro> intro(new CountingIntro);
    m->BeginLaunch(intro.Get(), instant);
    EXPECT_EQ(m->GetLaunchTarget(), intro.Get());
    // Instant: the menu fades to black first (its cover also falls meanwhile: 0.6 s) and only then
    // runs the intro.
    Run(m, instant ? 6 : 0, 0.1f);
    EXPECT_EQ(intro->updates, 0);
    // One line for both cases: the cover is full for the instant launch and not for the other.
    EXPECT_EQ(m->GetFade() >= 1.0f, instant);
    EXPECT_FALSE(m->IsLaunchFading());
    // 99 frames of 0.1 s make 9.9 s, just short of the hand-over. The last step is 0.11 s and not
    // 0.1, so that rounding in the sum cannot leave the total below ten.
    Run(m, 99, 0.1f);
    EXPECT_EQ(intro->updates, 99);
    EXPECT_EQ(root->GetInputState().blocked, 1);
    EXPECT_EQ(intro->GetParentCount(), 0u);
    root->GetInputState().blocked = 0;
    // Only the application holds the menu now: it ends with the hand-over frame.
    Vyr::WeakRef alive(m);
    // From here on the root holds the only reference. The update below is the last use of m, which
    // is destroyed by it; the weak reference tells so without touching the object.
    menu.Reset();
    EXPECT_EQ(m->Update(0.11f), 0);
    EXPECT_EQ(intro->updates, 100);
    EXPECT_EQ(intro->GetParentCount(), 1u) << "in the application";
    EXPECT_EQ(alive.GetAs<Vyr::Object>(), nullptr) << "the menu left";
    // The intro is taken out of the root again, so that the second round can expect a parent count
    // of exactly 1.
    root->RemoveObject(intro.Get());
  }
}

TEST_F(MainMenuTest, AnIntroWithoutAMovieStartsTheGameAtTheMenusFirstLaunchUpdateAndTheMenuGoes) {
  OrvMainMenu* m = CreateSettled();
  root->InsertObject(m);
  ASSERT_TRUE(m->GetAvatarButton()->visible);
  Vyr::StrongRef<OrvGameIntroPlayer> intro(new OrvGameIntroPlayer("intro"));
  intro->SetProductOnly("dsk");
  m->BeginLaunch(intro.Get(), false);
  EXPECT_FALSE(m->GetAvatarButton()->visible) << "hidden for the launch";
  // The root keeps the menu alive after this, until the launch update takes it out. After that
  // update m must not be used.
  menu.Reset();
  Vyr::WeakRef alive(m);
  EXPECT_EQ(gameStarts, 0);
  m->Update(0.1f);
  EXPECT_EQ(gameStarts, 1);
  // An intro without a movie hands the game layer no picture.
  EXPECT_EQ(game.lastPicture, nullptr);
  EXPECT_TRUE(intro->IsLaunched());
  EXPECT_EQ(alive.GetAs<Vyr::Object>(), nullptr) << "the menu left the application";
}

TEST_F(MainMenuTest, AProductLaunchedTwiceHandsOverOnceThroughTheIntroPlayer) {
  OrvMainMenu* m = CreateSettled();
  root->InsertObject(m);
  // The names of the movies and the picture to look for. None of them exists here, so the player
  // reports that it has no movie and can start the game at once.
  const std::array<std::string, 4> intro = {"orv_dsk_hd.ogv", "orv_dsk.ogv", "orv_dsk.ogg", "dsk_intro"};
  m->LaunchProduct("dsk", intro, false);
  auto* player = Vyr::Cast<OrvGameIntroPlayer>(m->GetLaunchTarget());
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetProductId(), "dsk");
  EXPECT_TRUE(player->HasNoMovie());
  // The other value of the instant flag makes no difference: a launch under way keeps its player,
  // and a single start follows.
  m->LaunchProduct("dsk", intro, true);
  EXPECT_EQ(m->GetLaunchTarget(), player) << "the second click starts nothing";
  menu.Reset();
  m->Update(0.1f);
  EXPECT_EQ(gameStarts, 1);
}

TEST_F(MainMenuTest, PadTargetsAndTheHiddenPointer) {
  Vyr::InputState& input = root->GetInputState();
  // The number before the menu exists; its destruction has to bring the count back to exactly
  // this.
  const int32_t users = input.cursorUsers;
  {
    Vyr::StrongRef<OrvMainMenu> m(new OrvMainMenu("Menu", false, false, false));
    EXPECT_EQ(input.cursorUsers, users + 1);
    Vyr::PadNavigationList* list = m->GetPadNavigation();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Vyr::VyrPadEmulator::Get()->Top(), list);
    // No pad: the pointer is hidden while the opening plays, shown once the menu is there.
    EXPECT_TRUE(cursorHidden);
    m->skipRequested = m->skipPending = true;
    // The cover fills in the fourth frame and the menu appears in the fifth. The two frames after
    // that leave time for a rebuild of the targets, which also shows the pointer.
    Run(m.Get(), 7, 0.1f);  // the cover rises for 0.4 s; the targets are rebuilt every 0.1 s
    EXPECT_FALSE(cursorHidden);
    EXPECT_TRUE(list->targets.empty());

    Vyr::StrongRef<Vyr::VyrController> pad(new Vyr::VyrController("pad"));
    input.activePad = pad.Get();
    // Out of range on purpose. There are two targets and only the first comes before the side
    // buttons, so the selection has to fall back to 0.
    list->selected = 4;
    m->RefreshPadNavigation();
    ASSERT_EQ(list->targets.size(), 2u);
    // The avatar button, from its corner up the right edge.
    const Vyr::Point2D<float> at = m->GetAvatarButton()->position;
    EXPECT_FLOAT_EQ(list->targets[0].centreX, at.x + 20);
    EXPECT_FLOAT_EQ(list->targets[0].centreY, at.y + 20);
    EXPECT_FLOAT_EQ(list->targets[0].top, at.y - 600);
    EXPECT_FLOAT_EQ(list->targets[0].right, at.x + 50);
    const float h = static_cast<float>(OrvUtils::GetScreenHeight());
    EXPECT_FLOAT_EQ(list->targets[1].centreX, 140.0f);
    EXPECT_FLOAT_EQ(list->targets[1].centreY, h - 70.0f);
    EXPECT_FLOAT_EQ(list->targets[1].top, h - 80.0f);
    EXPECT_FLOAT_EQ(list->targets[1].right, 400.0f);
    EXPECT_EQ(list->selected, 0) << "clamped to the targets before the side buttons";
    input.activePad = nullptr;
    menu.Reset();
  }
  EXPECT_EQ(input.cursorUsers, users);
  EXPECT_TRUE(Vyr::VyrPadEmulator::Get()->Contexts().empty());
}

TEST_F(MainMenuTest, PlatformInvitesReachTheMenuThroughTheSteamObject) {
  VyrTest::SteamStandInScope steam;
  auto* api = new Vyr::VyrSteamAPI;
  ASSERT_TRUE(api->Init());
  OrvMainMenu* m = CreateSettled();
  Steam::SimulateLobbyInvite(Steam::CSteamID(0x0186000000000099ull), Steam::CSteamID::FromAccount(7));
  // The invite waits in the platform object until its update delivers it, and the event then takes
  // the same path as one sent to the menu directly.
  api->Update(0.016f);
  EXPECT_EQ(pendingInvite, std::to_string(0x0186000000000099ull));
  EXPECT_EQ(m->Update(0.1f), 0);
  EXPECT_NE(m->GetInviteBox(), nullptr);
  menu.Reset();
  delete Vyr::VyrExtPlatformFeaturesAPI::Instance();
}

TEST_F(MainMenuTest, EscapeClosesTheCreditsAndNothingElseAndTheProfileEventOpensItsWindow) {
  OrvMainMenu* m = CreateSettled();
  OrvCredits* credits = m->GetCredits();
  ASSERT_NE(credits, nullptr);
  EXPECT_EQ(credits->GetName(), "Credits");
  Vyr::InputState& input = root->GetInputState();
  input.keys[0x1B] = Vyr::KEY_PRESSED;
  // With the credits closed the key changes nothing: the menu goes on, no game starts and the
  // input is not taken.
  EXPECT_EQ(m->Update(0.1f), 1);
  EXPECT_EQ(gameStarts, 0);
  EXPECT_EQ(input.blocked, 0);

  input.keys[0x1B] = 0;
  credits->Show();
  Run(m, 5, 0.1f);
  EXPECT_TRUE(credits->IsVisible());
  EXPECT_EQ(input.blocked, 1) << "the credits hold the input while visible";
  // Released by hand, because the credits took the input in the frames before and the key press
  // has to reach them.
  input.blocked = 0;
  input.keys[0x1B] = Vyr::KEY_PRESSED;
  m->Update(0.1f);
  input.keys[0x1B] = 0;
  // Hiding has begun, yet the input is still taken in this frame, so the same key press cannot
  // also act on something behind the credits.
  EXPECT_FALSE(credits->IsShown());
  EXPECT_EQ(input.blocked, 1);
  input.blocked = 0;

  int profileWindows = 0;
  GetOrvMenuHooks().openManageProfiles = [&] { ++profileWindows; };
  Vyr::Event profiles(&Vyr::GUIEventActivated, OrvMainMenu::kEventManageProfiles, nullptr);
  EXPECT_EQ(m->ProcessEvent(&profiles), 1);
  EXPECT_EQ(profileWindows, 1);
}

TEST_F(MainMenuTest, TheFreeSpaceIsAskedOfTheSaveFolderOnThisFileSystem) {
  const std::filesystem::path scratch = VyrTest::MakeScratchFolder("main_menu_space");
  std::filesystem::create_directories(scratch / "user" / "saves");
  Vyr::SaveManager2* saves = Vyr::SaveManager2::Get();
  saves->SetSaveOnDelete(false);
  saves->SetSavePath(scratch.string() + "/user\\saves");  // kept with the engine's separators
  Run(Create(true), 3, 0.1f);
  ASSERT_EQ(spaceQueries.size(), 1u);
  // The mixed separators come out in the platform's own form. Passed on unchanged, the path might
  // not name the folder created above, and the query could fail.
  EXPECT_EQ(spaceQueries[0], (scratch / "user" / "saves").string());
  EXPECT_FALSE(log->Contains("Cannot identify amount of space"));
  root->RemoveObject(saves);
}

}  // namespace
