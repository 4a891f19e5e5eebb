/*
 * Drives the launcher's start by hand, one Update per frame, from the display record through logos
 * and loader to the main menu. A start-up object is inserted into the application, passes through
 * its loading state and, where needed, a language state that waits for a window, then leaves the
 * application once the menu has taken over. The settings come from a scratch registry file, and a
 * second settings object read from that file shows what was really saved. Further tests run the
 * loader alone, damage resource packs, and follow the way back to the menu after a game. Menu,
 * layer and settings are reached through static instances, so tests that loop over cases clear
 * them between rounds.
 */
#include "launcher/app/startup_logic.h"

#include <unistd.h>

#include <fstream>

#include "engine/app/app_loader_layer.h"
#include "engine/app/logo_screen_sequence.h"
#include "engine/storage/missing_resources.h"
#include "launcher/app/app.h"
#include "launcher/app/loader.h"
#include "launcher/gui/gui_layer.h"
#include "launcher/gui/loading_progress.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/message_box2.h"
#include "launcher/gui/window_language_select.h"
#include "launcher/menu/main_menu.h"
#include "launcher/services/launcher_config_manager.h"
#include "platform/win32/message_box.h"
#include "tests/launcher/app/startup_fixture.h"
#include "tools/pac_packer/pac_writer.h"

namespace StartupTest {
namespace {

// Two design sizes exist here, 1920x1080 (ratio 1.78) and 1920x1200 (ratio 1.6), and the nearer
// ratio wins. 1024x768 has 1.33 and so gets 1920x1200; 2560x1080 has 2.37 and gets 1920x1080. A
// size with a zero in it has no usable ratio and gives 0x0.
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
    // This flag is static and would otherwise carry over from the test before.
    OrvStartupLogic::SetDefaultProfileCreated(false);
    OrvLauncherConfigManager::SetFolder(dir.string());
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
  }
  void TearDown() override {
    // The configuration and the application are released before the base class undoes the settings
    // and the wiring they were made under.
    config.Reset();
    app->DetachFromParents();
    OrvLauncherConfigManager::SetFolder("");
    StartupFixture::TearDown();
  }
  // The launcher configuration, published with the newest news id.
  void PublishNews(int id) {
    WriteBytes(OrvLauncherConfigManager::kInstalledFile,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<orv version=\"4\"><pedestals><pedestal id=\"0\"/></pedestals><news_section><news id=\"" +
                   std::to_string(id) + "\"><title>News</title></news></news_section></orv>");
    // The constructor reads the file, so it must be written by now. A failed ASSERT leaves this
    // helper alone, not the calling test.
    config = new OrvLauncherConfigManager("Launcher Config Manager");
    ASSERT_TRUE(config->IsLoaded());
  }
  // The two flags together tell three starts apart: (true, false) is the same version again,
  // (false, false) a first start, (false, true) an update.
  OrvStartupLogic* Start(bool sameVersion, bool versionChanged = false) {
    auto* logic = new OrvStartupLogic("StartupLogic", sameVersion, versionChanged);
    // The start-up object removes itself from the application when it finishes. This reference
    // keeps it alive, so that a test can still ask for its state afterwards.
    keep = logic;
    app->InsertObject(logic, Vyr::VYR_GROUP_DEFAULT, 1);
    return logic;
  }
  // Runs frames until the start-up object has left the application (at most `frames`).
  void RunUntilFinished(OrvStartupLogic* logic, int frames = 50) {
    // The limit stops a start that never finishes from hanging the run: 50 frames of 0.1 are 5
    // simulated seconds. Running out of frames is not reported, so the caller has to check the
    // state.
    for (int i = 0; i < frames && logic->GetState() != OrvStartupLogic::STATE_FINISHED; ++i) logic->Update(0.1f);
  }
  // With no class given, objects of any type match by name.
  bool AppHolds(const char* name) { return app->FindObject(name, nullptr, Vyr::VYR_GROUP_MULTIPLE) != nullptr; }
  // Null means either that there is no window or that there is no layer to hold one. A test that
  // relies on the window must insert a GUILayer first.
  OrvWindowLanguageSelect* LanguageWindow() {
    OrvGUILayer* layer = OrvGUILayer::Instance();
    if (!layer) return nullptr;
    return Vyr::Cast<OrvWindowLanguageSelect>(
        layer->FindObject("launcher language", OrvWindowLanguageSelect::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
  }

  OrvApp* app = nullptr;
  Vyr::StrongRef<OrvStartupLogic> keep;
  Vyr::StrongRef<OrvLauncherConfigManager> config;
};

TEST_F(StartupLogicTest, DisplayRecordFollowsTheSettings) {
  // 1280x800 has the ratio 1.6, which is why the design size further down is 1920x1200. Fullscreen
  // 2 stands for the borderless window; 0 and 1 are tried at the end.
  WriteRegistry({{"ScreenResolution", "1280x800"},
                 {"RefreshRate", "144"},
                 {"Fullscreen", "2"},
                 {"VSync", "0"},
                 {"ScreenPropScalling", "0"},
                 {"MainLanguage", "en"}});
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
  // The record is built from the current settings at each call, so a change made in memory shows
  // without going through the registry file.
  Settings().SetFullscreen(0, false);
  EXPECT_EQ(OrvStartupLogic::BuildDisplayRecord().windowMode, Vyr::GraphicsSettings::WINDOWED);
  Settings().SetFullscreen(1, false);
  EXPECT_EQ(OrvStartupLogic::BuildDisplayRecord().windowMode, Vyr::GraphicsSettings::FULL_SCREEN);
}

TEST_F(StartupLogicTest, DeviceFailureStoresAWindowForTheNextStart) {
  WriteRegistry({{"ScreenResolution", "2560x1440"}, {"Fullscreen", "1"}, {"RefreshRate", "144"}, {"MainLanguage", "en"}});
  // This first code changes nothing: resolution and refresh rate stay as the registry had them.
  // The second code below replaces them with a 1024x768 window and a refresh rate of 0.
  OrvStartupLogic::OnDeviceFailure(99001);
  EXPECT_EQ(Settings().GetResolutionWidth(), 2560);
  EXPECT_EQ(Saved()->GetRefreshRate(), 144);

  OrvStartupLogic::OnDeviceFailure(99002);
  // Read back from the file, so the fallback has to be written by the call itself and does not
  // wait for a later save.
  std::unique_ptr<OrvSettings> next = Saved();
  EXPECT_EQ(next->GetRefreshRate(), 0);
  EXPECT_EQ(next->GetFullscreen(), 0);
  EXPECT_EQ(next->GetResolutionWidth(), 1024);
  EXPECT_EQ(next->GetResolutionHeight(), 768);
}

TEST_F(StartupLogicTest, WithoutContentTheLogosAndLoaderEndAndTheMainMenuTakesOver) {
  // The player has seen news 3 and the configuration offers 5, so the news is due and 5 becomes
  // the last one seen.
  WriteRegistry({{"ScreenResolution", "1280x720"}, {"MainLanguage", "en"}, {"OSLanguageSeen", "1"}, {"LastNews", "3"}});
  PublishNews(5);
  OrvStartupLogic* logic = Start(true);
  // Loader and logos exist as soon as the object is in the application, before any Update.
  ASSERT_NE(logic->GetLoader(), nullptr);
  ASSERT_NE(logic->GetLogoSequence(), nullptr);

  RunUntilFinished(logic);

  EXPECT_EQ(logic->GetState(), OrvStartupLogic::STATE_FINISHED);
  OrvMainMenu* menu = OrvMainMenu::Instance();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetName(), "Menu");
  EXPECT_FALSE(menu->skipRequested) << "not started by an invitation: the opening runs";
  EXPECT_FALSE(menu->GetShowChangelog()) << "the same version: nothing new to show";
  EXPECT_TRUE(menu->GetShowNews());
  EXPECT_TRUE(AppHolds("Menu"));
  EXPECT_FALSE(AppHolds("StartupLogic"));
  EXPECT_EQ(Settings().GetLastNews(), 5);
  EXPECT_EQ(Saved()->GetLastNews(), 5) << "written at once";
}

TEST_F(StartupLogicTest, OnlyAVersionChangeShowsTheChangelog) {
  WriteRegistry({{"ScreenResolution", "1280x720"}, {"MainLanguage", "en"}, {"OSLanguageSeen", "1"}});
  struct Case {
    const char* what;
    bool sameVersion, versionChanged, changelog;
  };
  for (const Case& c : {Case{"the same version", true, false, false}, Case{"a first start", false, false, false},
                        Case{"an update", false, true, true}}) {
    SCOPED_TRACE(c.what);
    OrvStartupLogic* logic = Start(c.sameVersion, c.versionChanged);
    RunUntilFinished(logic);
    OrvMainMenu* menu = OrvMainMenu::Instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetShowChangelog(), c.changelog);
    // The menu is found through a static instance. Left in place, it would be taken for the menu
    // of the next case.
    menu->DetachFromParents();
    keep.Reset();
  }
}

TEST_F(StartupLogicTest, FirstRunWaitsForTheLanguageWindowBeforeTheMenu) {
  // No registry at all: a first start; the system language is supported.
  fs::remove(Path("settings/" + std::string(OrvSettings::kFileName)));
  // The fixture has already written a registry and may have read it. With the file gone and the
  // current settings destroyed, the next Settings() call starts from nothing, by which time the
  // locale source must be set.
  OrvSettings::DestroyCurrent();
  OrvSettings::SetSystemLocaleSource([] { return std::string("de"); });
  Settings().SetSupportedLanguages({"en", "de"});
  ASSERT_TRUE(Settings().IsIncomplete());
  // The language window lives in this layer, so it has to exist before the start-up object wants
  // to open the window.
  app->InsertObject(new OrvGUILayer("GUILayer"));
  OrvStartupLogic* logic = Start(false);

  for (int i = 0; i < 10; ++i) logic->Update(0.1f);
  ASSERT_NE(LanguageWindow(), nullptr);
  EXPECT_TRUE(Settings().GetOSLanguageSeen()) << "the supported system language counts as offered";
  EXPECT_EQ(logic->GetState(), OrvStartupLogic::STATE_LANGUAGE);
  EXPECT_EQ(logic->Update(0.1f), 0) << "waits while the window is open";
  EXPECT_EQ(OrvMainMenu::Instance(), nullptr);

  // Changed in memory while the start is waiting. Finding 1280 in the file afterwards shows that
  // the end of the language step saves the settings.
  Settings().SetResolution(1280, 720, false);
  // Removing the window is what ends the wait; a single Update then goes all the way to the
  // finished state.
  OrvGUILayer::Instance()->RemoveObject(LanguageWindow(), Vyr::VYR_GROUP_MULTIPLE);
  logic->Update(0.1f);
  EXPECT_EQ(logic->GetState(), OrvStartupLogic::STATE_FINISHED);
  std::unique_ptr<OrvSettings> next = Saved();
  EXPECT_EQ(next->GetResolutionWidth(), 1280) << "the display settings were applied and saved";
  EXPECT_TRUE(next->GetOSLanguageSeen());
  ASSERT_NE(OrvMainMenu::Instance(), nullptr);
  EXPECT_FALSE(OrvMainMenu::Instance()->GetShowChangelog()) << "not the same version";
}

TEST_F(StartupLogicTest, StaleTranslationOfTheSameVersionAsksForALanguage) {
  // The configuration strings come from the English language package beside the program; every
  // reload of the language reads them again.
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  struct Case {
    const char* line;
    bool sameVersion;
    bool asks;
  };
  // Either of the two keys asks for a language. The value is compared without regard to case, so
  // "TRUE" counts, while "yes" does not. On a start that is not the same version the mark is
  // ignored.
  const Case cases[] = {
      {"config:launcher:is_stale = \"TRUE\"", true, true},
      {"config:emw:is_stale = \"true\"", true, true},
      {"config:emw:is_stale = \"yes\"", true, false},
      {"config:launcher:is_stale = \"true\"", false, false},
  };
  app->InsertObject(new OrvGUILayer("GUILayer"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    WriteBytes("lang_en/config.utf8", std::string(c.line) + "\n");
    // The file was overwritten, but the string table still has the previous case's line until the
    // language is loaded again.
    Settings().LoadLanguage(true);
    OrvStartupLogic* logic = Start(c.sameVersion);
    // Stops as soon as loading is over, in whichever state follows, because the cases that ask
    // stay in the language state.
    for (int i = 0; i < 5 && logic->GetState() == OrvStartupLogic::STATE_LOADING; ++i) logic->Update(0.1f);
    EXPECT_EQ(LanguageWindow() != nullptr, c.asks);
    if (OrvWindowLanguageSelect* window = LanguageWindow())
      OrvGUILayer::Instance()->RemoveObject(window, Vyr::VYR_GROUP_MULTIPLE);
    // In the cases that ask, the object is still waiting for its window. It is taken out so that
    // it cannot open a menu during the next case.
    if (logic->GetState() != OrvStartupLogic::STATE_FINISHED) logic->DetachFromParents();
    if (OrvMainMenu* menu = OrvMainMenu::Instance()) menu->DetachFromParents();
  }
  fs::current_path(previous);
}

// Counts the completion reports and still passes each one on, since the base class does the real
// work there, such as opening the menu after a game.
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
  // A missing list is logged and gives 0, and the loader can still be started and finished without
  // it.
  EXPECT_EQ(loader->LoadResourceList("launcher.res"), 0);
  EXPECT_TRUE(log->Contains("Could not open file launcher.res in any package"));
  loader->Start();
  EXPECT_EQ(loader->Update(0.1f), 1);
  EXPECT_TRUE(loader->IsFinished());
  loader->Update(0.1f);
  loader->Update(0.1f);
  EXPECT_EQ(loader->loaded, 1);
}

// A task whose work does not succeed. It needs no class information, so both type queries give
// null.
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
    // The mode is set before anything runs. With 0 the tasks run on the loader's thread, and Join
    // makes sure they are over before the first Update; with 1 no thread is started and the
    // updates have to do the work.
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

// A launcher pack made as the packer makes it, then damaged as a download or a disk leaves it.
void WriteDamagedPac(const std::string& path, bool cut) {
  Vyr::PacWriter writer;
  ASSERT_TRUE(writer.AddEntry("a.txt", std::string_view("first")));
  ASSERT_TRUE(writer.AddEntry("frames\\b.proto_frm", std::string(4096, 'x')));
  ASSERT_TRUE(writer.WriteToPath(path));
  if (cut) {
    // Cutting needs no knowledge of the layout: the file simply ends 1000 bytes early.
    fs::resize_file(path, fs::file_size(path) - 1000);
    return;
  }
  // One bit of the table: the top byte of the first entry's size (after the count, the name's length
  // and bytes and the offset), so the entry would run far past the archive.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  // 4 + 2 + 5 + 4 + 3 is 18: four bytes of count, two of name length, five for "a.txt", four of
  // offset, then the three lower bytes of a little-endian size. Renaming the first entry would
  // move this position.
  file.seekg(4 + 2 + 5 + 4 + 3);
  char byte = 0;
  file.read(&byte, 1);
  // Flipping 0x40 in the top byte changes the size by 0x40000000, about one gibibyte.
  byte = static_cast<char>(byte ^ 0x40);
  // The read moved the shared file position on by one, and a file stream needs a seek between
  // reading and writing in any case.
  file.seekp(4 + 2 + 5 + 4 + 3);
  file.write(&byte, 1);
}

TEST_F(StartupLogicTest, ADamagedLauncherPackIsLoggedOnceAndToldWhenTheMenuTakesOver) {
  struct Case {
    const char* label;
    const char* pack;
    bool cut;
    bool systemBox;  // the pack holds the fonts: the window's text may be unreadable
  };
  const Case cases[] = {
      {"a cut common pack", "common", true, true},
      {"a common memory pack with a flipped bit", "common_memstr", false, true},
      {"a launcher pack with a flipped bit", "launcher", false, false},
      {"a cut logo pack", "logo_seq", true, false},
  };
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  std::vector<Win32::MessageBoxRequest> boxes;
  // The handler stands in for the system's message box and keeps a reference to the local vector,
  // so it is removed before the test ends.
  Win32::SetMessageBoxHandler([&boxes](const Win32::MessageBoxRequest& request) {
    boxes.push_back(request);
    return Win32::IDOK;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    boxes.clear();
    const std::string pac = std::string(c.pack) + ".pac";
    WriteDamagedPac(pac, c.cut);
    OrvStartupLogic::MountPackages();
    OrvStartupLogic* logic = Start(true);
    // The damage is known before the first frame, but the player is told later, when the menu
    // takes over.
    EXPECT_EQ(OrvStartupLogic::GetDamagedPackages(), std::vector<std::string>{pac});
    RunUntilFinished(logic);

    // Each case uses a pack of a different name, so the lines logged by earlier cases do not add
    // to this count.
    EXPECT_EQ(log->Count("OrvStartupLogic -> package " + pac + " could not be read whole"), 1u);
    ASSERT_NE(OrvMainMenu::Instance(), nullptr) << "the launcher goes on";
    auto* notice = Vyr::Cast<OrvMessageBox2>(app->FindObject("msg_tit_info", OrvMessageBox2::StaticClass()));
    if (c.systemBox) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].text.find("damaged"), std::string::npos) << boxes[0].text;
      EXPECT_NE(boxes[0].text.find(pac), std::string::npos) << boxes[0].text;
      EXPECT_EQ(notice, nullptr);
    } else {
      EXPECT_TRUE(boxes.empty());
      ASSERT_NE(notice, nullptr);
      EXPECT_EQ(notice->GetMessage(), "msg_corrupt_files");
      notice->DetachFromParents();
    }
    EXPECT_TRUE(OrvStartupLogic::GetDamagedPackages().empty()) << "told once";
    OrvMainMenu::Instance()->DetachFromParents();
    keep.Reset();
    // The pack is taken out of the root before its file is deleted, so that the next round mounts
    // its own pack alone.
    if (auto* mounted = root->FindObject(pac.c_str())) root->RemoveObject(mounted, Vyr::VYR_GROUP_MULTIPLE);
    fs::remove(pac);
  }
  Win32::SetMessageBoxHandler(nullptr);
  fs::current_path(previous);
}

// A picture of the launcher's that did not decode while the start-up ran: the same notice.
TEST_F(StartupLogicTest, AResourceDamagedDuringTheStartIsToldWithTheNotice) {
  OrvStartupLogic* logic = Start(true);
  // Noted after the start-up object exists and without any damaged pack, so the notice must come
  // from this second record of damage.
  Vyr::DamagedResources::Note("texture", "startup test picture.tga");
  RunUntilFinished(logic);
  auto* notice = Vyr::Cast<OrvMessageBox2>(app->FindObject("msg_tit_info", OrvMessageBox2::StaticClass()));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->GetMessage(), "msg_corrupt_files");
}

TEST_F(StartupLogicTest, ReturnToMenuHandsOverTheProgressAndOpensAFreshMenu) {
  auto* loader = new CountingLoader("OrvLoader");
  auto* progress = new OrvLoadingProgress("Loading");
  loader->SetProgress(progress);
  loader->SetReturnToMenu(true);
  app->InsertObject(loader);
  loader->Start();
  loader->Join();
  // With no tasks to do, one Update finishes the loader, and because of the return flag its
  // completion report replaces it with the menu and a new windows layer.
  loader->Update(0.1f);  // the loader is gone after this

  EXPECT_TRUE(AppHolds("MainMenu"));
  ASSERT_NE(OrvMainMenu::Instance(), nullptr);
  EXPECT_TRUE(OrvMainMenu::Instance()->skipRequested) << "after the game the opening is skipped";
  EXPECT_TRUE(AppHolds("GUILayer"));
  EXPECT_NE(OrvGUILayer::Instance(), nullptr);
  EXPECT_FALSE(AppHolds("OrvLoader"));
  EXPECT_TRUE(app->IsCursorSuppressed());

  // The spinner went to the new windows layer, finishing, and fades out of it in a quarter second.
  OrvGUILayer* layer = OrvGUILayer::Instance();
  // The strong reference keeps the spinner valid for the comparison after the layer lets go of it.
  Vyr::StrongRef<OrvLoadingProgress> spinner(
      Vyr::Cast<OrvLoadingProgress>(layer->FindObject("Loading", nullptr, Vyr::VYR_GROUP_MULTIPLE)));
  ASSERT_TRUE(spinner);
  EXPECT_FALSE(AppHolds("Loading"));
  EXPECT_TRUE(spinner->IsFinishing());
  // 0.2 is still short of the quarter second, so the spinner stays; the next step brings the total
  // to 0.3 and it is removed.
  layer->Update(0.2f);
  EXPECT_EQ(layer->FindObject("Loading", nullptr, Vyr::VYR_GROUP_MULTIPLE), spinner.Get());
  layer->Update(0.1f);
  EXPECT_EQ(layer->FindObject("Loading", nullptr, Vyr::VYR_GROUP_MULTIPLE), nullptr);
}

}  // namespace
}  // namespace StartupTest
