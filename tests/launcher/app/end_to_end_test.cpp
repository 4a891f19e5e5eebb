// The program's start on the offscreen driver with the built start-up packages: the log header,
// the logos and the loader, the hand-over to the main menu, and a clean end on a posted quit. It
// runs in a child process, so the window, the platform objects and the crash handlers it installs
// stay out of the other tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/app_window.h"
#include "engine/storage/root.h"
#include "launcher/menu/main_menu.h"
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
      Vyr::Root::Log(Vyr::LOG_INFO, "%s", kHandOver);
      Vyr::PostQuit();
    }
    return 1;
  }
  bool reached = false;
};

TEST(StartupEndToEndTest, ReachesTheMainMenuAndQuitsCleanlyWithoutErrors) {
  const fs::path data = VyrTest::ProgramFolderWithPackages(DUSKVANE_BINARY);
  if (data.empty()) GTEST_SKIP() << "no start-up packages beside the program " << DUSKVANE_BINARY;
  VyrTest::ProgramRun run{data, VyrTest::MakeScratchFolder("launcher_app_e2e")};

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

}  // namespace
}  // namespace StartupTest
