/*
 * Checks how the launcher starts and refuses to start: scanning the arguments, the
 * one-copy-per-player lock, the platform's start, the crash report and the first full
 * initialisation. EntryTest points the lock and user folders at the test's own directory through
 * environment variables and swaps real waiting for a recorded list. Locks belong to processes, so
 * the tests fork children to compete for them. ProgramTest goes further and runs the built program
 * through the shell, which inherits the same lock folder. Much of the state touched here is
 * global, so TearDown has to put it back before the next test.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/anim/hier_mover.h"
#include "engine/app/program_entry.h"
#include "engine/app/script_interface.h"
#include "engine/app/script_manager.h"
#include "engine/storage/platform_hooks.h"
#include "engine/storage/simple_file.h"
#include "launcher/app/app.h"
#include "launcher/app/game_entry.h"
#include "launcher/app/single_instance.h"
#include "launcher/app/startup_logic.h"
#include "launcher/gui/version.h"
#include "platform/win32/message_box.h"
#include "tests/launcher/app/startup_fixture.h"

namespace StartupTest {
namespace {

// As a file the name becomes Global_Orvenhall_Launcher_Running.lock in the lock folder; with a
// platform account, an underscore and the account number are added to the name.
const char* kLockName = "Global\\Orvenhall_Launcher_Running";

// Runs `fn` in a child process and returns its exit status.
template <class Fn>
int InChild(Fn fn) {
  pid_t pid = fork();
  // _exit ends the child without running the test program's exit handlers or static destructors.
  // Just the low eight bits of the result reach the parent.
  if (pid == 0) _exit(fn());
  int status = 0;
  waitpid(pid, &status, 0);
  // An exit status lies between 0 and 255, so -1 can only mean that the child did not exit
  // normally.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class EntryTest : public StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    setenv("VYR_LOCK_DIR", dir.c_str(), 1);
    setenv("VYR_USER_DATA_DIR", Path("user").c_str(), 1);
    // The save directory is cached, so it is reset after the variable changes; otherwise an
    // earlier test's folder could stay in use.
    Vyr::ResetSaveDirectoryCache();
    saved_ = OrvEntry::GetMutexTiming();
    // Records each wait instead of sleeping, so a full budget costs no real time. The lambda holds
    // this fixture's address, which is why TearDown must restore the saved timing.
    OrvEntry::GetMutexTiming().sleep = [this](int ms) { slept.push_back(ms); };
  }
  void TearDown() override {
    OrvSingleInstance::Release(kLockName);
    OrvEntry::GetMutexTiming() = saved_;
    Vyr::SetExitCode(0);
    Vyr::SetCrashDumpHook(nullptr);
    Vyr::SetLogFolder(nullptr);
    unsetenv("VYR_LOCK_DIR");
    unsetenv("VYR_USER_DATA_DIR");
    Vyr::ResetSaveDirectoryCache();
    StartupFixture::TearDown();
  }
  // The pre-initialisation's steps with this test's platform in place of the program's.
  void RunPreInit(bool& quit) {
    // The fake has to be in place first, because PreInitialise starts the platform.
    UseFakeOnline();
    OrvEntry::PreInitialise(quit);
  }
  std::vector<int> slept;

 private:
  OrvEntry::MutexTiming saved_;
};

TEST_F(EntryTest, TranslationArgumentIsTheLastCsvAndTheFlagIsExact) {
  struct Case {
    std::vector<std::string> args;
    std::string path;
    bool allFiles;
  };
  // With several tables the last one wins, and the flag may stand before or after the table. Its
  // case matters: -ALL_FILES leaves allFiles false. Other arguments are passed over.
  const Case cases[] = {
      {{"FIRST.CSV", "second.csv"}, "second.csv", false},
      {{"-all_files", "de.csv"}, "de.csv", true},
      {{"de.csv", "-ALL_FILES"}, "de.csv", false},
      {{"-all_files"}, "", true},
      {{"+connect_lobby", "42"}, "", false},
      {{}, "", false},
  };
  for (const Case& c : cases) {
    OrvEntry::TranslationArgs scanned = OrvEntry::ScanTranslationArgs(c.args);
    EXPECT_EQ(scanned.path, c.path);
    EXPECT_EQ(scanned.allFiles, c.allFiles);
  }
}

TEST_F(EntryTest, LockIsHeldAgainstOtherProcessesUntilReleased) {
  EXPECT_EQ(OrvSingleInstance::LockPath(kLockName), (dir / "Global_Orvenhall_Launcher_Running.lock").string());
  // The child takes the lock and exits without releasing it. The parent can take it next because
  // the lock ends with its process.
  EXPECT_EQ(InChild([] { return OrvSingleInstance::Acquire(kLockName); }), OrvSingleInstance::kOk);
  ASSERT_EQ(OrvSingleInstance::Acquire(kLockName), OrvSingleInstance::kOk);
  EXPECT_EQ(InChild([] { return OrvSingleInstance::Acquire(kLockName); }), OrvSingleInstance::kAlreadyExists);
  EXPECT_TRUE(OrvSingleInstance::Release(kLockName));
  EXPECT_EQ(InChild([] { return OrvSingleInstance::Acquire(kLockName); }), OrvSingleInstance::kOk);
}

TEST_F(EntryTest, SecondCopyOfAPlayerTriesForTheWholeBudgetThenSaysWhyAndAnotherPlayersCopyStarts) {
  // A budget of 1000 ms in steps of 250 ms gives four waits and four logged refusals.
  OrvEntry::GetMutexTiming().budgetMs = 1000;
  UseFakeOnline();
  online.account = 3000000001u;
  const std::string lockName = OrvEntry::SingleInstanceLockName();
  EXPECT_EQ(lockName, std::string(kLockName) + "_3000000001");
  std::vector<Win32::MessageBoxRequest> boxes;
  Win32::SetMessageBoxHandler([&](const Win32::MessageBoxRequest& box) {
    boxes.push_back(box);
    return Win32::IDOK;
  });
  // The first copy is another process holding the lock.
  int holder[2];
  // The pipe makes the parent wait until the child has really taken the lock; without it the
  // attempt below could win the race.
  ASSERT_EQ(pipe(holder), 0);
  pid_t pid = fork();
  if (pid == 0) {
    close(holder[0]);
    char ok = OrvSingleInstance::Acquire(lockName) == OrvSingleInstance::kOk ? 1 : 0;
    (void)!write(holder[1], &ok, 1);
    // The child must stay alive to keep the lock, so it sleeps here until it is killed.
    pause();
    _exit(0);
  }
  // With the parent's write end closed, a child that dies early makes the read return 0 instead of
  // blocking for good.
  close(holder[1]);
  char ok = 0;
  ASSERT_EQ(read(holder[0], &ok, 1), 1);
  ASSERT_EQ(ok, 1);

  EXPECT_FALSE(AcquireSingleInstanceMutex());
  EXPECT_EQ(slept, (std::vector<int>{250, 250, 250, 250}));
  EXPECT_EQ(log->Count("System mutex already exists (183)."), 4u);

  slept.clear();
  // Reset so that the exit code checked next can only come from GameMain, which gives up before
  // the root is initialised.
  Vyr::SetExitCode(0);
  GameMain();
  EXPECT_EQ(Vyr::GetExitCode(), OrvEntry::kOtherInstanceExitCode);
  EXPECT_TRUE(log->Contains("Cannot start: other instance is running"));
  EXPECT_TRUE(log->Contains("Started - "));
  EXPECT_TRUE(log->Contains("Game version: " + OrvVersion::GetVersionString()));
  EXPECT_TRUE(log->Contains("Orv git hash: " + OrvVersion::GetLauncherGitHash()));
  EXPECT_TRUE(log->Contains("VYR git hash: " + OrvVersion::GetFrameworkGitHash()));
  EXPECT_FALSE(root->IsInitialised());
  ASSERT_EQ(boxes.size(), 1u) << "the refusal is shown, not only logged";
  EXPECT_EQ(boxes[0].icon, Win32::MB_ICONERROR);
  EXPECT_NE(boxes[0].text.find("already running for this player (platform account 3000000001)"), std::string::npos)
      << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("VYR_STEAM_ACCOUNT"), std::string::npos) << boxes[0].text;
  // The handler refers to the local list of boxes, so it must not outlive this test.
  Win32::SetMessageBoxHandler(nullptr);

  // Another player of the machine is another account: its copy starts beside the first.
  online.account = 3000000002u;
  // The account is part of the lock name, so ..._3000000002 is free while ..._3000000001 is still
  // held.
  EXPECT_TRUE(AcquireSingleInstanceMutex());
  EXPECT_TRUE(OrvSingleInstance::Release(OrvEntry::SingleInstanceLockName()));
  online.account = 3000000001u;

  kill(pid, SIGKILL);
  // Waiting for the killed child makes sure that it is gone, and its lock with it, before the next
  // attempt.
  waitpid(pid, nullptr, 0);
  close(holder[0]);
  EXPECT_TRUE(AcquireSingleInstanceMutex()) << "the first copy ended: the lock is free again";
  EXPECT_TRUE(OrvSingleInstance::Release(lockName));
}

TEST_F(EntryTest, SteamCrashCarriesVersionLanguageAndUser) {
  UseFakeOnline();
  Vyr::ExceptionPointers pointers;
  pointers.signal = 11;
  online.writesDumps = false;
  EXPECT_FALSE(SendSteamCrash(&pointers)) << "without the platform's writer the local dump is written";
  online.writesDumps = true;
  WriteRegistry({{"ScreenResolution", "1280x720"}, {"MainLanguage", "de"}});
  EXPECT_TRUE(SendSteamCrash(&pointers));
  // The comment is the version, two language fields and the user id. Both languages read "de"
  // although only MainLanguage was written.
  EXPECT_EQ(online.comment, OrvVersion::GetVersionString() + " de de " + Settings().GetUserId());
  EXPECT_EQ(Settings().GetUserId(), "0") << "no platform account";
  EXPECT_EQ(online.exceptionCode, 11u);
  EXPECT_EQ(online.buildId, OrvVersion::GetBuildId());
  // Without exception details the report is still sent, with code 0.
  EXPECT_TRUE(SendSteamCrash(nullptr));
  EXPECT_EQ(online.exceptionCode, 0u);
  EXPECT_TRUE(log->Contains("Sending Steam crash"));

  GetOrvDeviceEdges().online.Bind(nullptr);
  EXPECT_FALSE(SendSteamCrash(&pointers)) << "an unbound platform edge leaves the local dump";
}

TEST_F(EntryTest, PlatformFailureEndsThePreInitialisation) {
  online.startSucceeds = false;
  // Starts as false, so the true below must come from PreInitialise. The next test starts from
  // true for the same reason.
  bool quit = false;
  RunPreInit(quit);
  EXPECT_TRUE(quit);
  EXPECT_EQ(online.starts, 1);
  EXPECT_TRUE(log->Contains("Attempting Steam API init"));
  EXPECT_TRUE(log->Contains("Returning from program, steam api init failed"));
  // The failed start ends the steps before a log folder is chosen or a presence is set.
  EXPECT_EQ(Vyr::GetLogFolder(), nullptr);
  EXPECT_TRUE(online.richPresence.empty());
}

TEST_F(EntryTest, AccountFolderIsOneFolderForLogsAndSaves) {
  // Above 2^31 a signed print would name a second folder.
  online.account = 3000000000u;
  bool quit = true;
  RunPreInit(quit);
  EXPECT_FALSE(quit);
  EXPECT_EQ(online.richPresence, std::vector<int>{1});
  EXPECT_EQ(online.multiplayerInits, 1);
  EXPECT_EQ(online.discord, "100000000000000042 1000000");
  ASSERT_NE(Vyr::GetLogFolder(), nullptr);
  // Copied into a string, because the log folder is cleared on the next line and the save path is
  // compared with this text later.
  const std::string userFolder = Vyr::GetLogFolder();
  Vyr::SetLogFolder(nullptr);
  EXPECT_EQ(fs::path(Vyr::ToNativePath(userFolder)).filename(), "3000000000");
  EXPECT_NE(root->FindObject("xinput", nullptr, Vyr::Root::INPUT_SOURCES), nullptr);

  // A first start: no resolution saved yet.
  fs::remove(Path("settings/" + std::string(OrvSettings::kFileName)));
  // Drops the settings held in memory too; with the file alone removed, the old resolution could
  // survive.
  OrvSettings::DestroyCurrent();
  // As in the program, the root's first initialisation registers the scripts' core interface.
  Vyr::GetPlatformHooks().RegisterCoreScriptInterface = &Vyr::RegisterCoreScriptInterface;
  OrvStartupLogic::Run(1);
  EXPECT_EQ(root->GetSettings().width, 1920) << "the default resolution";
  EXPECT_EQ(Saved()->GetResolutionWidth(), 1920);
  EXPECT_EQ(fs::path(Vyr::ToNativePath(manager->GetSavePath())), fs::path(Vyr::ToNativePath(userFolder)));
  EXPECT_TRUE(root->IsInitialised());
  ASSERT_NE(OrvApp::Instance(), nullptr);
  EXPECT_EQ(OrvApp::Instance()->GetName(), "Duskvane");
  EXPECT_EQ(OrvApp::Instance()->GetVersionText(), OrvVersion::GetVersionString());
  EXPECT_EQ(Settings().GetCompilation(), OrvVersion::GetVersionString()) << "the version is recorded";
  EXPECT_TRUE(log->Contains(">>> Orv VERSION: " + OrvVersion::GetVersionString()));
  EXPECT_TRUE(log->Contains("Sound default limits set"));
  // The animation types the scripts name, the mover with its class and class accessor.
  AngelScript::asIScriptEngine* scripts = Vyr::ScriptManager::Instance()->GetEngine();
  ASSERT_NE(scripts, nullptr);
  AngelScript::asITypeInfo* mover = scripts->GetTypeInfoByName("HierMover");
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->GetUserData(), Vyr::HierMover::StaticClass());
  // The lookup by declaration searches the engine's default namespace, so it is switched to the
  // type's own and then set back to the global one.
  scripts->SetDefaultNamespace("HierMover");
  EXPECT_NE(scripts->GetGlobalFunctionByDecl("Class@+ StaticGetClass()"), nullptr);
  scripts->SetDefaultNamespace("");
  EXPECT_NE(scripts->GetTypeInfoByName("HierHierarchyInstance"), nullptr);
  EXPECT_FALSE(log->Contains("SCRIPT:"));
  // The save thread may still be writing into the test's folder, so it has to finish before
  // TearDown.
  manager->WaitForSaveThread();
}

// The built program, when it is there: a translation table on the command line is the whole run,
// and a second copy started while another holds the lock ends with 999.
class ProgramTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    // A skip in SetUp keeps the test body from running, while TearDown still undoes what EntryTest
    // set.
    if (!fs::exists(DUSKVANE_BINARY)) GTEST_SKIP() << "the program is not built: " << DUSKVANE_BINARY;
  }
  int Run(const std::string& args, const std::string& account = "3000000004") {
    std::string command = "cd '" + dir.string() + "' && VYR_STEAM_ACCOUNT=" + account +
                          " VYR_STEAM_STORE='" + Path("steam") + "' SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null '" +
                          std::string(DUSKVANE_BINARY) + "' " + args + " >/dev/null 2>&1";
    // The shell passes VYR_LOCK_DIR on from this process, so the program and the test compete for
    // the same lock files.
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(ProgramTest, TranslationImportRunEndsWithZero) {
  WriteBytes("strings.csv", "id,en\nhello,Hello\n");
  EXPECT_EQ(Run("'" + Path("strings.csv") + "'"), 0);
}

TEST_F(ProgramTest, SecondCopyOfAPlayerEndsWith999) {
  const std::string lockName = std::string(kLockName) + "_3000000005";
  ASSERT_EQ(OrvSingleInstance::Acquire(lockName), OrvSingleInstance::kOk);
  // A process status keeps eight bits, so 999 arrives as 999 - 3 * 256 = 231.
  EXPECT_EQ(Run("", "3000000005"), OrvEntry::kOtherInstanceExitCode & 0xFF);
  EXPECT_TRUE(OrvSingleInstance::Release(lockName));
}

}  // namespace
}  // namespace StartupTest
