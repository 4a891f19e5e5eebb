#include "launcher/app/startup_logic.h"

#include "engine/app/app_loader_layer.h"
#include "launcher/app/app.h"
#include "launcher/app/loader.h"
#include "tests/launcher/app/startup_fixture.h"

namespace StartupTest {
namespace {

TEST(DisplayRecordTest, VirtualSizeIsTheDesignSizeOfTheNearestAspect) {
  struct Case {
    int32_t width, height, virtualWidth, virtualHeight;
  };
  const Case cases[] = {
      {1920, 1080, 1920, 1080}, {1280, 720, 1920, 1080}, {2560, 1080, 1920, 1080}, {1920, 1200, 1920, 1200},
      {1280, 800, 1920, 1200},  {1024, 768, 1920, 1200}, {800, 600, 1920, 1200},   {0, 0, 0, 0},
      {1280, 0, 0, 0},
  };
  for (const Case& c : cases) {
    auto size = OrvStartupLogic::ChooseVirtualSize(c.width, c.height);
    EXPECT_EQ(size, std::make_pair(c.virtualWidth, c.virtualHeight)) << c.width << "x" << c.height;
  }
}

class StartupLogicTest : public StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    OrvStartupLogic::SetDefaultProfileCreated(false);
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    Hooks().createMainMenu = [this](const std::string& name, bool invited, bool same, bool news) {
      menus.push_back({name, invited, same, news});
      return new Vyr::AppObject(name);
    };
  }
  void TearDown() override {
    app->DetachFromParents();
    StartupFixture::TearDown();
  }
  // Runs frames until the start-up object has left the application (at most `frames`); the caller
  // holds the object, which is destroyed once it has removed itself otherwise.
  void RunUntilFinished(OrvStartupLogic* logic, int frames = 50) {
    for (int i = 0; i < frames && logic->GetState() != OrvStartupLogic::STATE_FINISHED; ++i) logic->Update(0.1f);
  }
  bool AppHolds(const char* name) { return app->FindObject(name, nullptr, Vyr::VYR_GROUP_MULTIPLE) != nullptr; }

  struct Menu {
    std::string name;
    bool invited, sameVersion, showNews;
  };
  OrvApp* app = nullptr;
  std::vector<Menu> menus;
};

TEST_F(StartupLogicTest, DisplayRecordFollowsTheSettings) {
  settings.width = 1280;
  settings.height = 800;
  settings.refresh = 144;
  settings.fullscreen = 2;
  settings.vsync = false;
  settings.propScaling = false;
  Vyr::GraphicsSettings record = OrvStartupLogic::BuildDisplayRecord();
  EXPECT_EQ(record.width, 1280);
  EXPECT_EQ(record.height, 800);
  EXPECT_EQ(record.refreshCap, 144);
  EXPECT_EQ(record.adapter, 0);
  EXPECT_EQ(record.windowTitle, "Duskvane");
  EXPECT_EQ(record.windowMode, Vyr::GraphicsSettings::FULL_WINDOW) << "a borderless window stays one";
  EXPECT_FALSE(record.vsync);
  EXPECT_FALSE(record.depthBuffer);
  EXPECT_FALSE(record.proportionalScaling);
  EXPECT_FALSE(record.resizable);
  EXPECT_EQ(record.designWidth, 1920);
  EXPECT_EQ(record.designHeight, 1200);
  settings.fullscreen = 0;
  EXPECT_EQ(OrvStartupLogic::BuildDisplayRecord().windowMode, Vyr::GraphicsSettings::WINDOWED);
  settings.fullscreen = 1;
  EXPECT_EQ(OrvStartupLogic::BuildDisplayRecord().windowMode, Vyr::GraphicsSettings::FULL_SCREEN);
}

TEST_F(StartupLogicTest, DeviceFailureStoresAWindowForTheNextStart) {
  settings.fullscreen = 1;
  settings.width = 2560;
  settings.height = 1440;
  OrvStartupLogic::OnDeviceFailure(99001);
  EXPECT_EQ(settings.width, 2560);
  EXPECT_EQ(settings.saves, 0);

  OrvStartupLogic::OnDeviceFailure(99002);
  EXPECT_EQ(settings.refresh, 0);
  EXPECT_EQ(settings.fullscreen, 0);
  EXPECT_EQ(settings.width, 1024);
  EXPECT_EQ(settings.height, 768);
  EXPECT_EQ(settings.saves, 1);
}

TEST_F(StartupLogicTest, WithoutContentTheLogosAndLoaderEndAndTheMainMenuTakesOver) {
  settings.lastNews = 3;
  Hooks().newestNewsId = [] { return 5; };
  auto* logic = new OrvStartupLogic("StartupLogic", true);
  Vyr::StrongRef<OrvStartupLogic> keep(logic);
  app->InsertObject(logic, Vyr::VYR_GROUP_DEFAULT, 1);
  ASSERT_NE(logic->GetLoader(), nullptr);
  ASSERT_NE(logic->GetLogoSequence(), nullptr);

  RunUntilFinished(logic);

  EXPECT_EQ(logic->GetState(), OrvStartupLogic::STATE_FINISHED);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].name, "Menu");
  EXPECT_FALSE(menus[0].invited);
  EXPECT_TRUE(menus[0].sameVersion);
  EXPECT_TRUE(menus[0].showNews);
  EXPECT_EQ(settings.lastNews, 5);
  EXPECT_TRUE(AppHolds("Menu"));
  EXPECT_FALSE(AppHolds("StartupLogic"));
}

TEST_F(StartupLogicTest, FirstRunWaitsForTheLanguageWindowBeforeTheMenu) {
  settings.firstRun = true;
  settings.osSeen = false;
  settings.osLanguage = "de";
  settings.lastNews = 7;
  Hooks().newestNewsId = [] { return 7; };
  int opened = 0;
  bool windowOpen = false;
  Hooks().openLanguageSelectWindow = [&] {
    ++opened;
    windowOpen = true;
  };
  Hooks().languageWindowOpen = [&] { return windowOpen; };
  auto* logic = new OrvStartupLogic("StartupLogic", false);
  app->InsertObject(logic, Vyr::VYR_GROUP_DEFAULT, 1);
  Vyr::StrongRef<OrvStartupLogic> keep(logic);

  for (int i = 0; i < 10; ++i) logic->Update(0.1f);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(settings.osSeen) << "the supported system language counts as offered";
  EXPECT_EQ(logic->GetState(), OrvStartupLogic::STATE_LANGUAGE);
  EXPECT_EQ(logic->Update(0.1f), 0) << "waits while the window is open";
  EXPECT_TRUE(menus.empty());

  windowOpen = false;
  logic->Update(0.1f);
  EXPECT_EQ(logic->GetState(), OrvStartupLogic::STATE_FINISHED);
  EXPECT_EQ(settings.applyCalls, 1);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_FALSE(menus[0].sameVersion);
  EXPECT_FALSE(menus[0].showNews);
}

TEST_F(StartupLogicTest, StaleTranslationOfTheSameVersionAsksForALanguage) {
  struct Case {
    const char* key;
    const char* value;
    bool sameVersion;
    bool asks;
    int reloads;
  };
  const Case cases[] = {
      {"0:is_stale", "true", true, true, 0},   {"1:is_stale", "true", true, true, 2},
      {"1:is_stale", "yes", true, false, 2},   {"0:is_stale", "true", false, false, 0},
  };
  for (const Case& c : cases) {
    settings.config = {{c.key, c.value}};
    settings.loadLanguageCalls = 0;
    int opened = 0;
    Hooks().openLanguageSelectWindow = [&] { ++opened; };
    auto* logic = new OrvStartupLogic("StartupLogic", c.sameVersion);
    app->InsertObject(logic, Vyr::VYR_GROUP_DEFAULT, 1);
    Vyr::StrongRef<OrvStartupLogic> keep(logic);
    for (int i = 0; i < 5 && logic->GetState() == OrvStartupLogic::STATE_LOADING; ++i) logic->Update(0.1f);
    EXPECT_EQ(opened, c.asks ? 1 : 0) << c.key << "=" << c.value;
    EXPECT_EQ(settings.loadLanguageCalls, c.reloads) << c.key << "=" << c.value;
    if (logic->GetState() != OrvStartupLogic::STATE_FINISHED) logic->DetachFromParents();
  }
}

class CountingLoader : public OrvLoader {
 public:
  using OrvLoader::OrvLoader;
  int OnLoaded() override {
    ++loaded;
    return OrvLoader::OnLoaded();
  }
  int loaded = 0;
};

TEST_F(StartupLogicTest, LoaderWithoutTasksFinishesOnItsFirstUpdateAndReportsOnce) {
  Vyr::StrongRef<CountingLoader> loader(new CountingLoader("OrvLoader"));
  EXPECT_EQ(loader->LoadResourceList("launcher.res"), 0);
  EXPECT_TRUE(log->Contains("Could not open file launcher.res in any package"));
  loader->Start();
  EXPECT_EQ(loader->Update(0.1f), 1);
  EXPECT_TRUE(loader->IsFinished());
  loader->Update(0.1f);
  loader->Update(0.1f);
  EXPECT_EQ(loader->loaded, 1);
}

class FailingTask : public Vyr::ITask {
 public:
  void* CastTo(const Vyr::Class*) override { return nullptr; }
  Vyr::Class* GetClass() const override { return nullptr; }
  bool Execute() override { return false; }
};

TEST_F(StartupLogicTest, LoaderFinishesAfterAFailedTaskInBothModes) {
  for (uint8_t mainThread : {0, 1}) {
    Vyr::StrongRef<CountingLoader> loader(new CountingLoader("OrvLoader"));
    loader->AddTask(new FailingTask);
    loader->mainThreadMode = mainThread;
    if (!mainThread) {
      loader->Start();
      loader->Join();
    }
    for (int i = 0; i < 3; ++i) loader->Update(0.1f);
    EXPECT_TRUE(loader->IsFinished()) << int(mainThread);
    EXPECT_EQ(loader->loaded, 1) << int(mainThread);
  }
}

TEST_F(StartupLogicTest, ReturnToMenuHandsOverTheProgressAndOpensAFreshMenu) {
  std::vector<Vyr::AppObject*> completed;
  int surveys = 0;
  Vyr::AppObject* layer = nullptr;
  Hooks().completeProgress = [&](Vyr::AppObject* progress) { completed.push_back(progress); };
  Hooks().createMainMenuAfterGame = [](const std::string& name) { return new Vyr::AppObject(name); };
  Hooks().createGuiLayer = [&] { return layer = new Vyr::AppObject("GUILayer"); };
  Hooks().guiLayer = [&] { return layer; };
  Hooks().updateSurveyWidget = [&] { ++surveys; };

  auto* loader = new CountingLoader("OrvLoader");
  auto* progress = new Vyr::AppObject("Loading");
  loader->SetProgress(progress);
  loader->SetReturnToMenu(true);
  app->InsertObject(loader);
  loader->Start();
  loader->Join();
  loader->Update(0.1f);  // the loader is gone after this

  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0], progress);
  EXPECT_TRUE(AppHolds("Loading"));
  EXPECT_TRUE(AppHolds("MainMenu"));
  EXPECT_TRUE(AppHolds("GUILayer"));
  EXPECT_FALSE(AppHolds("OrvLoader"));
  EXPECT_EQ(surveys, 1);
  EXPECT_TRUE(app->IsCursorSuppressed());
}

}  // namespace
}  // namespace StartupTest
