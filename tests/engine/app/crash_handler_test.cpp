// A child process that crashes on purpose: one error line in the log, a report (or the game's dump
// hook instead), exit code 1.
#include "engine/app/crash_handler.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/storage/file_log_output.h"
#include "engine/storage/log_output.h"
#include "engine/storage/platform_hooks.h"
#include "tests/engine/app/app_shell_fixture.h"

namespace AppShellTest {
namespace {

[[gnu::noinline]] void WriteToBadAddress() {
  volatile uintptr_t address = 16;  // not null, so no sanitizer check intercepts it first
  *reinterpret_cast<volatile int*>(address) = 1;
}

class CrashHandlerDeathTest : public AppShellTest {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AppShellTest::SetUp();
    fs::remove(dir / "crashdump.dmp");
  }
  // In the child: a log file and the report folder in the scratch folder, then the handlers.
  void PrepareChild() {
    root->SetEchoToStdErr(true);
    root->InsertObject(new Vyr::FileLogOutput(Path("crash_log.txt")));
    Vyr::SetCrashReportFolder(dir.string());
    Vyr::InstallCrashHandler(true, true);
  }
};

TEST_F(CrashHandlerDeathTest, CrashLogsItsKindWritesAReportAndExitsWith1) {
  EXPECT_EXIT(
      {
        PrepareChild();
        WriteToBadAddress();
      },
      ::testing::ExitedWithCode(1), "E\\. Invalid storage access \\(SIGSEGV\\)");
  std::string logText = Read("crash_log.txt");
  EXPECT_NE(logText.find(" E. Invalid storage access (SIGSEGV)"), std::string::npos) << logText;
  std::string report = Read("crashdump.dmp");
  EXPECT_NE(report.find("Message: Invalid storage access (SIGSEGV)"), std::string::npos) << report;
  EXPECT_NE(report.find("Signal: 11"), std::string::npos) << report;
  EXPECT_NE(report.find("Backtrace:\n"), std::string::npos) << report;
}

TEST_F(CrashHandlerDeathTest, EveryFailureLogsItsOwnMessage) {
  struct Case {
    void (*fault)();
    const char* message;
  };
  const Case cases[] = {
      {[] { std::abort(); }, "Caught SIGABRT C\\+\\+ signal"},
      {[] { std::terminate(); }, "Abnormal program termination \\(terminate\\(\\) function was called\\)"},
      {[] { std::get_new_handler()(); }, "'new' operator memory allocation exception"},
      {[] { raise(SIGFPE); }, "Floating point exception \\(SIGFPE\\)"},
      {[] { __builtin_trap(); }, "Illegal instruction \\(SIGILL\\)"},
      {[] { raise(SIGBUS); }, "Structured exception"},
      {[] { std::thread(WriteToBadAddress).join(); }, "Invalid storage access \\(SIGSEGV\\)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EXIT(
        {
          PrepareChild();
          c.fault();
        },
        ::testing::ExitedWithCode(1), c.message);
  }
}

// Stops for good inside the root's log writing, holding the log lock, when it is given a line
// that asks for it.
class StallingOutput : public Vyr::LogOutput {
 public:
  StallingOutput() : LogOutput("stalling output") {}
  void Write(const char* line) override {
    if (!std::strstr(line, "stall here")) return;
    stalled = true;
    for (;;) pause();
  }
  static inline std::atomic<bool> stalled{false};
};

bool LoggingHook(Vyr::ExceptionPointers*) {
  Vyr::Log(Vyr::LOG_INFO, "the dump hook logs too");
  return false;
}

TEST_F(CrashHandlerDeathTest, FaultWhileAnotherThreadHoldsTheLogLockStillReports) {
  EXPECT_EXIT(
      {
        PrepareChild();
        Vyr::SetCrashDumpHook(&LoggingHook);
        root->InsertObject(new StallingOutput);
        std::thread([] { Vyr::Log(Vyr::LOG_INFO, "stall here"); }).detach();
        while (!StallingOutput::stalled) std::this_thread::yield();
        WriteToBadAddress();
      },
      ::testing::ExitedWithCode(1), "E\\. Invalid storage access \\(SIGSEGV\\)(.|\n)*I\\. the dump hook logs too");
  std::string logText = Read("crash_log.txt");
  EXPECT_NE(logText.find(" E. Invalid storage access (SIGSEGV)"), std::string::npos) << logText;
  EXPECT_NE(logText.find(" I. the dump hook logs too"), std::string::npos) << logText;
  std::string report = Read("crashdump.dmp");
  EXPECT_NE(report.find("Message: Invalid storage access (SIGSEGV)"), std::string::npos) << report;
}

bool HookThatNeverReturns(Vyr::ExceptionPointers*) {
  for (;;) pause();
}

TEST_F(CrashHandlerDeathTest, AHandlerStuckInTheDumpHookEndsAtItsTimeLimitWithTheReport) {
  EXPECT_EXIT(
      {
        PrepareChild();
        Vyr::SetCrashTimeLimit(1);
        Vyr::SetCrashDumpHook(&HookThatNeverReturns);
        WriteToBadAddress();
      },
      ::testing::ExitedWithCode(1), "E\\. Invalid storage access \\(SIGSEGV\\)");
  std::string report = Read("crashdump.dmp");
  EXPECT_NE(report.find("Message: Invalid storage access (SIGSEGV)"), std::string::npos) << report;
}

TEST_F(CrashHandlerDeathTest, EndRequestsAreNoCrashes) {
  // Without the window layer's session-end handling, Ctrl+C and a termination request simply end
  // the process: no line, no report.
  for (int sig : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig);
    EXPECT_EXIT(
        {
          PrepareChild();
          raise(sig);
        },
        ::testing::KilledBySignal(sig), "");
    EXPECT_FALSE(fs::exists(dir / "crashdump.dmp"));
    EXPECT_EQ(Read("crash_log.txt").find(" E. "), std::string::npos);
  }
}

bool TakingHook(Vyr::ExceptionPointers* pointers) {
  // Leaves a mark so the parent sees the hook ran with the fault's description.
  if (pointers && pointers->signal == SIGSEGV) std::fputs("hook took the dump\n", stderr);
  return true;
}
bool DecliningHook(Vyr::ExceptionPointers*) { return false; }

TEST_F(CrashHandlerDeathTest, DumpHookThatTakesTheDumpLeavesNoLocalReport) {
  EXPECT_EXIT(
      {
        PrepareChild();
        Vyr::SetCrashDumpHook(&TakingHook);
        WriteToBadAddress();
      },
      ::testing::ExitedWithCode(1), "hook took the dump");
  EXPECT_FALSE(fs::exists(dir / "crashdump.dmp"));
  EXPECT_NE(Read("crash_log.txt").find("Invalid storage access (SIGSEGV)"), std::string::npos);

  EXPECT_EXIT(
      {
        PrepareChild();
        Vyr::SetCrashDumpHook(&DecliningHook);
        WriteToBadAddress();
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_TRUE(fs::exists(dir / "crashdump.dmp")) << "a declining hook leaves the dump to the handler";
}

TEST_F(CrashHandlerDeathTest, CrashAfterTheRootIsGoneStillReports) {
  EXPECT_EXIT(
      {
        Vyr::SetCrashReportFolder(dir.string());
        Vyr::InstallCrashHandler(true, true);
        // As in the exit handlers: the line goes to standard error, the report is written.
        Vyr::Singleton<Vyr::Root>::DestroyCurrent();
        std::abort();
      },
      ::testing::ExitedWithCode(1), "Caught SIGABRT C\\+\\+ signal");
  EXPECT_TRUE(fs::exists(dir / "crashdump.dmp"));
}

TEST(CrashHandler, EntryOfTheHookTableIsTheFrameworkHandler) {
  // The fixture of other tests empties the table; this test sees it as the test main bound it.
  using Installer = void (*)(bool, bool);
  ASSERT_NE(Vyr::GetPlatformHooks().InstallCrashHandler.Target<Installer>(), nullptr);
  EXPECT_EQ(*Vyr::GetPlatformHooks().InstallCrashHandler.Target<Installer>(), &Vyr::InstallCrashHandler);
  Vyr::ExceptionPointers* pointers = Vyr::CaptureContext();
  ASSERT_NE(pointers, nullptr);
  EXPECT_EQ(pointers->signal, 0);
  EXPECT_NE(pointers->exceptionAddress, nullptr) << "the caller's return address";
}

}  // namespace
}  // namespace AppShellTest
