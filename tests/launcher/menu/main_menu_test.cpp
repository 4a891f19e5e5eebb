#include "launcher/menu/main_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/package.h"
#include "engine/storage/root.h"
#include "launcher/core/game_layer.h"
#include "launcher/gui/settings.h"
#include "launcher/menu/menu_hooks.h"
#include "launcher/services/services_hooks.h"
#include "launcher/services/side_button.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace {

int g_loaderStarts = 0;

// The game layer as far as the menu starts it.
class CountingGame : public OrvGameLayer {
 public:
  void StartGame() override {
    ++starts;
    if (onStart) onStart();
  }
  int starts = 0;
  std::function<void()> onStart;
};

class MainMenuTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    g_loaderStarts = 0;
    OrvMenuHooks& hooks = GetOrvMenuHooks();
    hooks = OrvMenuHooks{};
    hooks.customSetting = [this](const std::string& name, int fallback) {
      auto it = settings.find(name);
      return it == settings.end() ? fallback : it->second;
    };
    hooks.hasConnectLobby = [this] { return connectLobby; };
    hooks.getAutoStartDone = [this] { return autoStartDone; };
    hooks.setAutoStartDone = [this](bool v) { autoStartDone = v; };
    hooks.startupInviteConsumed = [] { return false; };
    OrvGameLayer::Edge().Bind(&game);
    hooks.setReturnToLauncher = [this](void (*callback)()) { returnToLauncher = callback; };
    hooks.startReturnLoader = [] { ++g_loaderStarts; };
    hooks.insertIntoApp = [this](Vyr::Object* object) {
      app.push_back(object);
      return true;
    };
    hooks.getFeedbackButton = [this] { return feedback.Get(); };
    hooks.getNewsletterButton = []() -> OrvSideButton* { return nullptr; };
    GetOrvServicesHooks() = OrvServicesHooks{};
    // Side buttons read the large-interface flag: off in fresh settings.
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder(VyrTest::MakeScratchFolder("main_menu_settings").string());
    hooks.setFeedbackButton = [this](OrvSideButton* b) { feedback = b; };
  }
  void TearDown() override {
    menu.Reset();
    feedback.Reset();
    app.clear();
    GetOrvMenuHooks() = OrvMenuHooks{};
    GetOrvServicesHooks() = OrvServicesHooks{};
    OrvSettings::DestroyCurrent();
    OrvSettings::SetFolder("");
    OrvGameLayer::Edge().Bind(nullptr);
    FreshRootTest::TearDown();
  }
  OrvMainMenu* Create(bool skipIntro, bool changelog = false, bool news = false) {
    menu = new OrvMainMenu(skipIntro ? "MainMenu" : "Menu", skipIntro, changelog, news);
    return menu.Get();
  }
  // Runs updates of dt until `frames` have passed or one returns 0; the number run.
  static int Run(OrvMainMenu* m, int frames, float dt = 0.05f) {
    for (int i = 0; i < frames; ++i)
      if (m->Update(dt) == 0) return i + 1;
    return frames;
  }

  std::map<std::string, int> settings;
  bool connectLobby = false;
  bool autoStartDone = false;
  CountingGame game;
  const int& gameStarts = game.starts;
  void (*returnToLauncher)() = nullptr;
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
  EXPECT_FLOAT_EQ(m->GetPedestalTimer(), -5.0f);
  EXPECT_NEAR(m->GetFade(), 0.85f, 1e-5f);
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

TEST_F(MainMenuTest, OpeningTimelineRevealsAtThirtyOneAndGreetsAtThirtyEight) {
  OrvMainMenu* m = Create(false);
  EXPECT_FALSE(m->IsAutoStart());
  Run(m, 123, 0.25f);  // 30.75 s
  EXPECT_FALSE(m->IsMenuShown());
  m->Update(0.25f);
  EXPECT_TRUE(m->IsMenuShown());
  EXPECT_FALSE(m->IsSkipped());
  Run(m, 27, 0.25f);  // 37.75 s
  EXPECT_FALSE(m->AreDialogsEnabled());
  m->Update(0.25f);
  EXPECT_TRUE(m->IsGreeted());
  EXPECT_TRUE(m->AreDialogsEnabled());
  EXPECT_EQ(gameStarts, 0);
}

TEST_F(MainMenuTest, HoldingAKeySkipsOnlyBeforeThePedestals) {
  OrvMainMenu* m = Create(false);
  Vyr::InputState& input = root->GetInputState();
  input.keys[0x41] = Vyr::KEY_HELD;
  Run(m, 9, 0.05f);  // 0.45 s held
  EXPECT_FALSE(m->skipRequested);
  m->Update(0.05f);
  EXPECT_TRUE(m->skipRequested);
  EXPECT_TRUE(m->skipPending);

  Vyr::StrongRef<OrvMainMenu> late(new OrvMainMenu("Menu", false, false, false));
  input.keys[0x41] = 0;
  Run(late.Get(), 581, 0.05f);  // pedestal timer below 3
  input.keys[0x41] = Vyr::KEY_HELD;
  Run(late.Get(), 20, 0.05f);
  EXPECT_FALSE(late->skipRequested);
  input.keys[0x41] = 0;
}

TEST_F(MainMenuTest, DirectStartHappensOncePerProcess) {
  settings["skip_to_game"] = 1;
  OrvMainMenu* m = Create(false);
  EXPECT_TRUE(m->IsAutoStart());
  EXPECT_EQ(Run(m, 10, 0.1f), 2);  // started in the update after the cover, which returns 0
  EXPECT_EQ(gameStarts, 1);
  EXPECT_TRUE(autoStartDone);

  OrvMainMenu* again = Create(false);
  EXPECT_FALSE(again->IsAutoStart());
  Run(again, 10, 0.1f);
  EXPECT_EQ(gameStarts, 1);

  // The news comes first: no direct start.
  autoStartDone = false;
  OrvMainMenu* news = Create(false, false, true);
  EXPECT_FALSE(news->IsAutoStart());
}

TEST_F(MainMenuTest, TheDirectStartTakesTheLauncherPackagesAndTheMenuOutBeforeTheGameStarts) {
  settings["skip_to_game"] = 1;
  for (const char* name : {"launcher", "launcher_memstr", "launcher_memstr.pac", "dsk_movies", "common", "launcher.pac"})
    root->InsertObject(new Vyr::FolderPackage(name), Vyr::Root::PACKAGES);
  OrvMainMenu* m = Create(false);
  root->InsertObject(m);
  Vyr::WeakRef alive(m);
  int packagesAtStart = -1;
  uint32_t parentsAtStart = 99;
  game.onStart = [&] {
    std::vector<Vyr::Object*> packages;
    root->EnumObjects(Vyr::Root::PACKAGES, packages);
    packagesAtStart = static_cast<int>(packages.size());
    parentsAtStart = m->GetParentCount();
  };
  EXPECT_EQ(Run(m, 10, 0.1f), 2);
  EXPECT_EQ(gameStarts, 1);
  EXPECT_EQ(parentsAtStart, 0u);
  EXPECT_EQ(packagesAtStart, 2);
  for (const char* kept : {"common", "launcher.pac"})
    EXPECT_NE(root->FindObject(kept, Vyr::Package::StaticClass(), Vyr::Root::PACKAGES), nullptr) << kept;
  EXPECT_NE(alive.GetAs<Vyr::Object>(), nullptr) << "the test still holds the menu";
}

TEST_F(MainMenuTest, FeedbackTabAndReturnHook) {
  OrvMainMenu* m = Create(false);
  ASSERT_TRUE(feedback);
  EXPECT_EQ(feedback->GetName(), "feedback_button");
  EXPECT_EQ(app.size(), 1u);
  EXPECT_EQ(feedback->hideCount, 1);  // kept in until the menu is revealed
  ASSERT_NE(returnToLauncher, nullptr);
  returnToLauncher();
  EXPECT_EQ(g_loaderStarts, 1);
  m->skipRequested = m->skipPending = true;
  Run(m, 5, 0.1f);
  EXPECT_EQ(feedback->hideCount, 0);

  Create(false);  // a second menu finds the tab and makes no other
  EXPECT_TRUE(log->Contains("Orv: Feedback button already created"));
  EXPECT_EQ(app.size(), 1u);
}

}  // namespace
