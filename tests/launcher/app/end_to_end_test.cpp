// The program's start on the offscreen driver with the built start-up packages: the log header,
// the logos and the loader, the hand-over to the main menu, and a clean end on a posted quit. It
// runs in a child process, so the window, the platform objects and the crash handlers it installs
// stay out of the other tests.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/app_window.h"
#include "engine/app/program_entry.h"
#include "engine/storage/log.h"
#include "engine/storage/root.h"
#include "launcher/app/game_entry.h"
#include "launcher/core/mod_config.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/version.h"
#include "launcher/menu/main_menu.h"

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

int RunProgram(const fs::path& data, const fs::path& scratch, const fs::path& logPath) {
  alarm(120);  // a start that never reaches the menu must not hang the suite
  setenv("VYR_USER_DATA_DIR", (scratch / "user").c_str(), 1);
  setenv("VYR_LOCK_DIR", scratch.c_str(), 1);
  setenv("VYR_STEAM_ACCOUNT", "3000000000", 1);
  OrvSettings::SetFolder(scratch.string());
  OrvModConfig::SetFolder(scratch.string());
  fs::current_path(data);

  Vyr::Singleton<Vyr::Root>::DestroyCurrent();
  Vyr::Root* root = Vyr::Root::Get();
  root->SetEchoToStdErr(false);
  root->InsertObject(new Vyr::FileLogOutput(logPath.string()));

  // A returning player of this version: no language window stands between the loader and the menu.
  std::ofstream(scratch / OrvSettings::kFileName)
      << "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Orvenhall>\n<global><ScreenResolution val=\"1280x720\" />"
         "<Fullscreen val=\"0\" /><MainLanguage val=\"en\" /><OSLanguageSeen val=\"1\" /><Compilation val=\""
      << OrvVersion::GetVersionString() << "\" /></global></Orvenhall>\n";
  Vyr::StrongRef<MenuWatcher> watcher(new MenuWatcher);
  root->InsertObject(watcher.Get());

  bool quit = false;
  GamePreInit(quit);
  if (quit) return 2;
  // The engine runner makes the program's folder the working folder before the main entry.
  fs::current_path(data);
  Vyr::SetLogFolder(nullptr);
  GameMain();
  if (!root->IsInitialised()) return 3;
  Vyr::RunFrameLoop();
  const bool reached = watcher->reached;
  watcher.Reset();
  Vyr::Root::Get()->DeleteThis();
  return reached ? 0 : 4;
}

TEST(StartupEndToEndTest, ReachesTheMainMenuAndQuitsCleanlyWithoutErrors) {
  const fs::path data = fs::path(DUSKVANE_BINARY).parent_path();
  if (!fs::exists(data / "launcher.pac") && !fs::is_directory(data / "launcher"))
    GTEST_SKIP() << "no start-up packages beside the program in " << data;
  const char* tmp = std::getenv("VYR_TEST_TMP");
  fs::path scratch = (tmp && *tmp ? fs::path(tmp) : fs::temp_directory_path() / "vyr_test_tmp") / "launcher_app_e2e";
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  const fs::path logPath = scratch / "run_log.txt";

  pid_t pid = fork();
  if (pid == 0) _exit(RunProgram(data, scratch, logPath));
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "the run ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);

  std::ifstream in(logPath);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  auto contains = [&](const std::string& text) {
    for (const std::string& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  };
  for (const char* header : {"I. Started - ", "I. Game version: 1.0.", "I. Orv git hash: ", "I. VYR git hash: "})
    EXPECT_TRUE(contains(header)) << header;
  EXPECT_TRUE(contains("Root::LoadPackage(launcher.pac) -> Pack added"));
  EXPECT_TRUE(contains(">>> Orv VERSION: "));
  EXPECT_TRUE(contains(kHandOver));
  EXPECT_TRUE(contains("WM_QUIT received"));
  for (const std::string& l : lines) EXPECT_EQ(l.find(" E. "), std::string::npos) << l;
}

}  // namespace
}  // namespace StartupTest
