// The game started from the launcher in the built program, with the start-up and game packages
// beside it: the launcher menu starts the game by itself, the loader runs every task on its worker,
// the main-menu transition reads the global progress, and Back hands the launcher its menu again
// with the game and its packages gone. Without the base package the game leaves at once and the
// launcher tells the player the files are damaged. Each run is a child process; its watcher reports
// through the log.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dungeon/gui/loader_layer.h"
#include "engine/app/app_window.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/events.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "game/rules/run/duskvane_data.h"
#include "game/screens/common/duskvane_gui_drawer.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/program/game_layer_binding.h"
#include "game/rules/run/loader_saver.h"
#include "launcher/app/app.h"
#include "launcher/core/game_base.h"
#include "launcher/gui/message_box.h"
#include "launcher/gui/message_box2.h"
#include "launcher/menu/main_menu.h"
#include "tests/game/screens/core/game_program.h"
#include "tests/launcher/app/program_run.h"
#include "tools/content_builder/dsk_content.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kMarker = "end_to_end_progress_marker";
constexpr const char* kSkipToGame = "skip_to_game = \"1\"";
// A returning player on this version: no changelog holds the direct start.
constexpr const char* kSameVersion = "";

void Report(const char* format, int a = 0, int b = 0, int c = 0) {
  char text[256];
  std::snprintf(text, sizeof(text), format, a, b, c);
  Vyr::Log(Vyr::LOG_INFO, "End-to-end: %s", text);
}

// The game's packages still mounted in the root.
int MountedGamePackages() {
  std::vector<Vyr::Object*> packages;
  Vyr::Root::Get()->EnumObjects(Vyr::Root::PACKAGES, packages);
  int count = 0;
  for (Vyr::Object* package : packages)
    if (package->GetName().rfind("dsk", 0) == 0) ++count;
  return count;
}

// The launcher menu that the launcher's return loader makes when the game hands control back.
OrvMainMenu* ReturnedMenu() {
  OrvMainMenu* menu = OrvMainMenu::Instance();
  return menu && menu->GetName() == "MainMenu" ? menu : nullptr;
}

// The content tasks filled the managers: the sample hero's class is in its manager.
bool SampleHeroLoaded() {
  DuskvaneGame* game = DuskvaneGame::Instance();
  Vyr::Object* characters = game ? game->FindObject("Characters", nullptr, DuskvaneGame::MANAGERS) : nullptr;
  return characters && characters->FindObject(Vyr::Content::kSampleHeroClass) != nullptr;
}

bool HasMarker() {
  DuskvaneGame* game = DuskvaneGame::Instance();
  return game && game->GetDuskvaneData().tutorialsSeen.count(kMarker) != 0;
}

// Drives the run from the root's update group, one step per frame.
class GameRunWatcher : public Vyr::Object {
 public:
  GameRunWatcher() : Vyr::Object("game run watcher") { DskGameLayer::Bind(); }

  int Update(Vyr::VyrTime) override {
    switch (stage_) {
      case WAITING_FOR_START: WaitForStart(); break;
      case LOADING: WatchLoading(); break;
      case LEAVING: WatchLeave(); break;
      case DONE: break;
    }
    return 1;
  }

  bool finished = false;

 private:
  enum Stage { WAITING_FOR_START, LOADING, LEAVING, DONE };

  void WaitForStart() {
    if (OrvMainMenu::Instance() && !launcherMenuSeen_) {
      launcherMenuSeen_ = true;
      // A progress file of an earlier run, which only the main-menu transition may read.
      DskDuskvaneData earlier;
      earlier.tutorialsSeen.insert(kMarker);
      DskLoaderSaver::SaveDuskvaneData(earlier);
      Vyr::SaveManager2::Get()->WaitForSaveThread();
    }
    if (!DuskvaneGame::Instance()) return;
    launcherDrawer_ = Vyr::IGUIDrawer::PeekCurrent();
    Report("the game started, launcher menu seen before: %d", launcherMenuSeen_);
    stage_ = LOADING;
  }

  void WatchLoading() {
    DuskvaneGame* game = DuskvaneGame::Instance();
    if (!game) {
      Report("the game is gone while loading");
      Finish();
      return;
    }
    if (EmwLoaderLayer* loader = EmwLoaderLayer::Instance()) {
      const int done = loader->GetDoneCount(), total = loader->GetTaskCount();
      if (done != lastDone_ || total != lastTotal_)
        Report("loader %d of %d tasks done, tasks on the main thread: %d", done, total, loader->mainThreadMode);
      lastDone_ = done;
      lastTotal_ = total;
    }
    if (!game->loadingPending && !completionSeen_) {
      completionSeen_ = true;
      Report("loading complete, progress marker read: %d, sample hero loaded: %d", HasMarker(), SampleHeroLoaded());
    }
    OrvApp* app = OrvApp::Instance();
    auto* menu = app ? Vyr::Cast<DskMainMenuGUI>(app->FindObject("Main Menu", DskMainMenuGUI::StaticClass())) : nullptr;
    if (!menu) return;
    Report("the game's main menu is up, progress marker read: %d, game packages mounted: %d, launcher menu: %d",
           HasMarker(), MountedGamePackages(), OrvMainMenu::Instance() != nullptr);
    Report("the game's drawer is current: %d",
           Vyr::Cast<DskDuskvaneGUIDrawer>(Vyr::IGUIDrawer::PeekCurrent()) != nullptr);
    Vyr::Event back(&Vyr::GUIEventActivated, DskMainMenuGUI::BACK, nullptr);
    menu->ProcessEvent(&back);
    stage_ = LEAVING;
  }

  void WatchLeave() {
    if (DuskvaneGame::Instance() || OrvGameBase::Instance() || !ReturnedMenu()) return;
    Report("the launcher's drawer is current again: %d",
           launcherDrawer_ != nullptr && Vyr::IGUIDrawer::PeekCurrent() == launcherDrawer_);
    Report("back in the launcher menu, game packages mounted: %d", MountedGamePackages());
    finished = true;
    Finish();
  }

  void Finish() {
    stage_ = DONE;
    Vyr::PostQuit();
  }

  Stage stage_ = WAITING_FOR_START;
  bool launcherMenuSeen_ = false;
  bool completionSeen_ = false;
  Vyr::IGUIDrawer* launcherDrawer_ = nullptr;
  int lastDone_ = -1;
  int lastTotal_ = -1;
};

// Without the base package: waits for the game to come and go, then reports the box it left.
class DamagedFilesWatcher : public Vyr::Object {
 public:
  DamagedFilesWatcher() : Vyr::Object("damaged files watcher") { DskGameLayer::Bind(); }

  int Update(Vyr::VyrTime) override {
    if (finished) return 1;
    if (DuskvaneGame::Instance()) started_ = true;
    if (!started_ || DuskvaneGame::Instance() || OrvGameBase::Instance()) return 1;
    if (!answered_) {
      // The box holds the launcher's return until the player has read it.
      OrvApp* app = OrvApp::Instance();
      auto* box =
          app ? Vyr::Cast<OrvMessageBox2>(app->FindObject("msg_tit_info", OrvMessageBox2::StaticClass())) : nullptr;
      if (!box) return 1;
      Vyr::Log(Vyr::LOG_INFO, "End-to-end: the game left with the box \"%s\", launcher menu: %d",
               box->GetMessage().c_str(), OrvMainMenu::Instance() != nullptr);
      box->Choose(ORV_MSGBOX_BTN_OK);
      answered_ = true;
      return 1;
    }
    if (!ReturnedMenu()) return 1;
    Vyr::Log(Vyr::LOG_INFO, "End-to-end: back in the launcher menu, game packages mounted: %d",
             MountedGamePackages());
    finished = true;
    Vyr::PostQuit();
    return 1;
  }

  bool finished = false;

 private:
  bool started_ = false;
  bool answered_ = false;
};

using GameProgram::ExpectNoErrorLines;

TEST(GameEndToEndTest, TheLauncherStartsTheGameWhichLoadsOnItsWorkerAndHandsBackOnLeaving) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  VyrTest::ProgramRun run{data, VyrTest::MakeScratchFolder("game_e2e"), kSameVersion, {kSkipToGame}};

  const VyrTest::ProgramResult result = VyrTest::RunProgramInChild(
      run, [] { return new GameRunWatcher; },
      [](Vyr::Object* watcher) { return static_cast<GameRunWatcher*>(watcher)->finished; });
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal;
  EXPECT_EQ(result.exitCode, 0);

  EXPECT_TRUE(result.Contains("End-to-end: the game started, launcher menu seen before: 1"));
  // The base and language packages are mounted on the main thread before the loader starts; the
  // loader's package tasks run on its worker.
  for (const char* mainThreadMount : {"Root::LoadPackage(dsk.pac)", "Root::LoadPackage(dsk_lang_en.pac)"}) {
    const std::vector<std::string> lines = result.Matching(mainThreadMount);
    ASSERT_FALSE(lines.empty()) << mainThreadMount;
    for (const std::string& line : lines) EXPECT_EQ(line.rfind(VyrTest::kWorkerTag, 0), std::string::npos) << line;
  }
  for (const char* task : {"Root::LoadPackage(dsk_memstr", "Root::LoadPackage(dsk_movies"}) {
    const std::vector<std::string> lines = result.Matching(task);
    ASSERT_FALSE(lines.empty()) << task;
    for (const std::string& line : lines) EXPECT_EQ(line.rfind(VyrTest::kWorkerTag, 0), 0u) << line;
  }

  // Seen frame by frame (the worker may finish within the first), progress only fills, up to every
  // task, and the main thread runs none.
  const std::vector<std::string> progress = result.Matching("End-to-end: loader ");
  ASSERT_FALSE(progress.empty());
  int lastDone = -1, total = -1;
  for (const std::string& line : progress) {
    int done = 0, count = 0, onMain = -1;
    ASSERT_EQ(std::sscanf(line.substr(line.find("loader ")).c_str(),
                          "loader %d of %d tasks done, tasks on the main thread: %d", &done, &count, &onMain),
              3)
        << line;
    EXPECT_GE(done, lastDone) << line;
    EXPECT_EQ(onMain, 0) << line;
    if (total >= 0) {
      EXPECT_EQ(count, total) << line;
    }
    lastDone = done;
    total = count;
  }
  EXPECT_EQ(lastDone, total);
  EXPECT_GT(total, 4);  // the four package tasks and the content files

  EXPECT_TRUE(result.Contains(">> DUSKVANE LOADER COMPLETE <<"));
  EXPECT_TRUE(result.Contains("End-to-end: loading complete, progress marker read: 0, sample hero loaded: 1"));
  EXPECT_TRUE(result.Contains(
      "End-to-end: the game's main menu is up, progress marker read: 1, game packages mounted: 7, launcher menu: 0"));
  EXPECT_TRUE(result.Contains("End-to-end: back in the launcher menu, game packages mounted: 0"));
  // The game draws with its own drawer and hands the launcher's back; nothing asks for a drawer
  // while none is current.
  EXPECT_TRUE(result.Contains("End-to-end: the game's drawer is current: 1"));
  EXPECT_TRUE(result.Contains("End-to-end: the launcher's drawer is current again: 1"));
  EXPECT_FALSE(result.Contains("GUIDrawer was requested when none was set as current"));
  EXPECT_TRUE(result.Contains("OrvMainMenu::GainControl()"));
  EXPECT_TRUE(result.Contains("WM_QUIT received"));
  ExpectNoErrorLines(result);
}

TEST(GameEndToEndTest, WithoutTheBasePackageTheGameLeavesAndTheLauncherReportsDamagedFiles) {
  const fs::path data = GameProgram::Folder();
  if (data.empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("game_e2e");
  VyrTest::ProgramRun run{VyrTest::FolderWithout(data, scratch / "program", {"dsk.pac"}), scratch / "run", kSameVersion,
                          {kSkipToGame}};
  fs::create_directories(run.scratch);

  const VyrTest::ProgramResult result = VyrTest::RunProgramInChild(
      run, [] { return new DamagedFilesWatcher; },
      [](Vyr::Object* watcher) { return static_cast<DamagedFilesWatcher*>(watcher)->finished; });
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal;
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.Contains(">> DUSKVANE LOADER COMPLETE <<"));
  EXPECT_TRUE(result.Contains("End-to-end: the game left with the box \"msg_corrupt_files\", launcher menu: 0"));
  EXPECT_TRUE(result.Contains("End-to-end: back in the launcher menu, game packages mounted: 0"));
  ExpectNoErrorLines(result);
}

}  // namespace
