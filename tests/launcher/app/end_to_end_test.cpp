// The program's start on the offscreen driver with the built start-up packages: the log header,
// the logos and the loader, the hand-over to the main menu, and a clean end on a posted quit. It
// runs in a child process, so the window, the platform objects and the crash handlers it installs
// stay out of the other tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/app_window.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"
#include "engine/storage/package.h"
#include "engine/storage/root.h"
#include "engine/storage/simple_file.h"
#include "launcher/core/game_info.h"
#include "launcher/core/game_layer.h"
#include "launcher/menu/main_menu.h"
#include "launcher/menu/pedestal.h"
#include "platform/win32/message_box.h"
#include "tests/launcher/app/program_run.h"
#include "tests/support/scratch_folder.h"

namespace StartupTest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHandOver = "End-to-end: the main menu takes over";

// Updated by the root every frame: once the main menu exists it notes the hand-over and quits.
class MenuWatcher : public Vyr::Object {
 public:
  MenuWatcher() : Vyr::Object("menu watcher") {}
  int Update(Vyr::VyrTime) override {
    if (!reached && OrvMainMenu::Instance()) {
      reached = true;
      Vyr::Log(Vyr::LOG_INFO, "%s", kHandOver);
      Vyr::PostQuit();
    }
    return 1;
  }
  bool reached = false;
};

TEST(StartupEndToEndTest, ReachesTheMainMenuAndQuitsCleanlyWithoutErrors) {
  const fs::path data = VyrTest::ProgramFolderWithPackages(DUSKVANE_BINARY);
  if (data.empty()) GTEST_SKIP() << "no start-up packages beside the program " << DUSKVANE_BINARY;
  VyrTest::ProgramRun run;
  run.data = data;
  run.scratch = VyrTest::MakeScratchFolder("launcher_app_e2e");

  const VyrTest::ProgramResult result = VyrTest::RunProgramInChild(
      run, [] { return new MenuWatcher; },
      [](Vyr::Object* watcher) { return static_cast<MenuWatcher*>(watcher)->reached; });
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal;
  EXPECT_EQ(result.exitCode, 0);

  for (const char* header : {"I. Started - ", "I. Game version: 1.0.", "I. Orv git hash: ", "I. VYR git hash: "})
    EXPECT_TRUE(result.Contains(header)) << header;
  EXPECT_TRUE(result.Contains("Root::LoadPackage(launcher.pac) -> Pack added"));
  EXPECT_TRUE(result.Contains(">>> Orv VERSION: "));
  EXPECT_TRUE(result.Contains(kHandOver));
  EXPECT_TRUE(result.Contains("WM_QUIT received"));
  for (const std::string& l : result.lines) EXPECT_EQ(l.find(" E. "), std::string::npos) << l;
}

constexpr const char* kSystemBox = "End-to-end: the system box says: ";

// Notes what each system box would tell the player, then waits for the menu as the other does.
class SystemBoxWatcher : public MenuWatcher {
 public:
  SystemBoxWatcher() {
    Win32::SetMessageBoxHandler([](const Win32::MessageBoxRequest& request) {
      Vyr::Log(Vyr::LOG_INFO, "%s%s", kSystemBox, request.text.c_str());
      return Win32::IDOK;
    });
  }
};

// The fonts' pack cut in half, as a download that stopped leaves it: the start says so once, tells
// the player in the system's box (the window's text went with the fonts) and still reaches the menu.
TEST(StartupEndToEndTest, ACutCommonPackIsToldInTheSystemBoxAndTheMenuStillOpens) {
  const fs::path data = VyrTest::ProgramFolderWithPackages(DUSKVANE_BINARY);
  if (data.empty() || !fs::exists(data / "common.pac")) GTEST_SKIP() << "no start-up packages beside " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("launcher_app_damaged_e2e");
  const fs::path program = VyrTest::FolderWithout(data, scratch / "program", {"common.pac"});
  fs::copy_file(data / "common.pac", program / "common.pac");
  const auto cut = static_cast<int64_t>(fs::file_size(program / "common.pac") / 2);
  fs::resize_file(program / "common.pac", static_cast<uintmax_t>(cut));

  VyrTest::ProgramRun run;
  run.data = program;
  run.scratch = scratch / "run";
  fs::create_directories(run.scratch);
  // What the cut took away: the entries whose data lay past it.
  Vyr::SimpleFile stream;
  ASSERT_TRUE(stream.Open((data / "common.pac").string(), "rb"));
  Vyr::PacDirectory entries;
  ASSERT_TRUE(Vyr::ReadPacDirectory(stream, static_cast<int64_t>(fs::file_size(data / "common.pac")), entries,
                                    "common.pac"));
  for (const auto& [name, entry] : entries)
    if (int64_t(entry.offset) + entry.size > cut) run.alsoMissing.push_back("file " + name);
  ASSERT_FALSE(run.alsoMissing.empty());

  const VyrTest::ProgramResult result = VyrTest::RunProgramInChild(
      run, [] { return new SystemBoxWatcher; },
      [](Vyr::Object* watcher) { return static_cast<MenuWatcher*>(watcher)->reached; });
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal;
  EXPECT_EQ(result.exitCode, 0) << result.Tail();
  EXPECT_EQ(result.Matching("OrvStartupLogic -> package common.pac could not be read whole").size(), 1u);
  const std::vector<std::string> boxes = result.Matching(kSystemBox);
  ASSERT_EQ(boxes.size(), 1u) << result.Tail();
  EXPECT_NE(boxes[0].find("common.pac"), std::string::npos) << boxes[0];
  EXPECT_TRUE(result.Contains(kHandOver));
}

constexpr const char* kGameStarts = "End-to-end: the game starts";
constexpr const char* kPedestalOpen = "End-to-end: the game's pedestal is open";
constexpr const char* kLogoName = "End-to-end: the open pedestal's product: ";

// The game as far as the launcher starts it: the launcher alone has no game to run.
class StartingGame : public OrvGameLayer {
 public:
  void StartGame(Vyr::Object*) override {
    started = true;
    Vyr::Log(Vyr::LOG_INFO, "%s", kGameStarts);
    Vyr::PostQuit();
  }
  bool started = false;
};

// Skips the opening as a held key would, then clicks the game's pedestal open and clicks it again
// to start the game, as the launcher's own windows click it.
class PedestalLaunchWatcher : public Vyr::Object {
 public:
  PedestalLaunchWatcher() : Vyr::Object("pedestal launch watcher") { GetOrvGameLayerEdges().layer.Bind(&game); }
  ~PedestalLaunchWatcher() override { GetOrvGameLayerEdges().layer.Bind(nullptr); }
  int Update(Vyr::VyrTime) override {
    OrvMainMenu* menu = OrvMainMenu::Instance();
    if (game.started || !menu || !menu->GetPedestals()) return 1;
    if (!menu->IsSkipped() && !menu->skipPending) menu->skipRequested = menu->skipPending = true;
    OrvPedestal* own = menu->GetPedestals()->GetOwnPedestal();
    if (!own || own->visibility < 1.0f || menu->GetFade() > 0.0f) return 1;
    if (own->open && !opened) {
      opened = true;
      Vyr::Log(Vyr::LOG_INFO, "%s", kPedestalOpen);
      for (const auto& logo : own->Logos())
        Vyr::Log(Vyr::LOG_INFO, "%s%s", kLogoName, logo ? logo->name.c_str() : "");
    }
    // The pedestal's own click: the first opens it, the next one, once it is open, starts its product.
    if (++frames % 10 == 0) own->NotifyClicked(0);
    return 1;
  }
  StartingGame game;
  bool opened = false;
  int frames = 0;
};

TEST(StartupEndToEndTest, SkipsTheOpeningAndLaunchesTheGameThroughItsPedestal) {
  const fs::path data = VyrTest::ProgramFolderWithPackages(DUSKVANE_BINARY);
  if (data.empty()) GTEST_SKIP() << "no start-up packages beside the program " << DUSKVANE_BINARY;
  VyrTest::ProgramRun run;
  run.data = data;
  run.scratch = VyrTest::MakeScratchFolder("launcher_app_pedestal_e2e");

  const VyrTest::ProgramResult result = VyrTest::RunProgramInChild(
      run, [] { return new PedestalLaunchWatcher; },
      [](Vyr::Object* watcher) { return static_cast<PedestalLaunchWatcher*>(watcher)->game.started; });
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal;
  EXPECT_EQ(result.exitCode, 0) << result.Tail();
  EXPECT_TRUE(result.Contains(kPedestalOpen)) << result.Tail();
  // The product's name is read from the strings, which come in after the configuration.
  const std::vector<std::string> names = result.Matching(kLogoName);
  ASSERT_EQ(names.size(), 1u) << result.Tail();
  EXPECT_NE(names[0].find(std::string(kLogoName) + "Duskvane"), std::string::npos) << names[0];
  EXPECT_TRUE(result.Contains(std::string("Launching ") + OrvGameInfo::GetGameName(2) + " with its intro"))
      << result.Tail();
  EXPECT_TRUE(result.Contains(kGameStarts));
  for (const std::string& l : result.lines) EXPECT_EQ(l.find(" E. "), std::string::npos) << l;
}

}  // namespace
}  // namespace StartupTest
