/*
 * Provokes real faults in death-test children and checks from the parent how each child ended and
 * what it printed. InstallBoth runs inside the death statement, so that the handlers are set in
 * the child and not in the test runner. ReportingHandler then prints the kind and signal, which
 * the parent matches against standard error, and writes a report to g_reportPath. Some tests read
 * that report back from the parent, which reaches the same path through the test's name. The
 * CrashReport tests call the report writer directly, with no fault.
 */
#include "platform/dbghelp/fault_handlers.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <thread>

namespace DbgHelpTest {
// Calls its pure function while only the base part exists. The call sits in a function the
// optimiser may not look into, and the types are visible outside this file, or it would drop a
// call it knows to be undefined.
struct PureBase;
[[gnu::noipa]] void CallPureOf(PureBase* object);
struct PureBase {
  PureBase() { CallPureOf(this); }
  virtual ~PureBase() = default;
  virtual void Pure() = 0;
};
void CallPureOf(PureBase* object) { object->Pure(); }
struct PureDerived : PureBase {
  // Lets the class be instantiated; the test's call does not get here, since PureBase's
  // constructor runs while the object is still a PureBase and its slot for Pure holds no function.
  void Pure() override {}
};
}  // namespace DbgHelpTest

namespace {

using DbgHelpTest::PureDerived;
namespace fs = std::filesystem;

// An unset or empty VYR_TEST_TMP falls back to the system's temporary folder: with /x and "a.txt"
// the result is /x/dbghelp/a.txt. The folder may already exist.
fs::path ScratchFile(const std::string& name) {
  const char* tmp = std::getenv("VYR_TEST_TMP");
  fs::path dir = (tmp && *tmp ? fs::path(tmp) : fs::temp_directory_path()) / "dbghelp";
  fs::create_directories(dir);
  return dir / name;
}

// A file that cannot be opened reads as an empty string, so a missing report shows up as a failed
// text check in the caller.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test's own report file: ctest runs the death tests side by side.
fs::path ReportFile() {
  // Needs a running test, as current_test_info() is null outside one. A death-test child runs the
  // same test, so both processes arrive at the same name.
  return ScratchFile(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_report.txt");
}
// Filled before the handlers are installed, so that the handler only has to read it at fault time.
std::string g_reportPath;

// Announces the fault kind on standard error, writes a report and returns, leaving the exit to
// the dispatcher.
void ReportingHandler(DbgHelp::FaultKind kind, DbgHelp::ExceptionPointers* pointers) {
  char line[64];
  // The longest line, with two eleven-character numbers, takes 42 bytes, so n stays below the
  // buffer's 64. A missing context prints -1, distinct from the 0 of a captured one.
  int n = std::snprintf(line, sizeof line, "fault kind=%d signal=%d\n", static_cast<int>(kind),
                        pointers ? pointers->signal : -1);
  // Uses write because it is async-signal-safe and unbuffered. Exit code 3 differs from the
  // expected 1, so a failed write fails the test.
  if (write(2, line, static_cast<size_t>(n)) < 0) _exit(3);
  DbgHelp::WriteCrashReport(g_reportPath.c_str(), "child fault", pointers);
}

// What the reporting handler prints for a kind.
std::string KindText(DbgHelp::FaultKind kind) { return "fault kind=" + std::to_string(static_cast<int>(kind)) + " "; }

void InstallBoth() {
  g_reportPath = ReportFile().string();
  DbgHelp::InstallProcessHandlers(&ReportingHandler);
  DbgHelp::InstallThreadHandlers(&ReportingHandler);
}

[[gnu::noinline]] void WriteToBadAddress() {
  // Being volatile, the value is unknown to the compiler, which must emit the store. The report
  // test looks for this address as 0x10.
  volatile uintptr_t address = 16;  // not null, so no sanitizer check intercepts it first
  *reinterpret_cast<volatile int*>(address) = 1;
}


// Depth grows from 0, so the stop at a negative depth lies far beyond any usual stack: at 1024
// bytes or more a frame, 8 MiB is gone within 8192 calls. Using pad after the call keeps it from
// becoming a tail call, which would turn the recursion into a loop.
[[gnu::noinline]] int Recurse(int depth) {
  volatile char pad[1024];
  pad[0] = static_cast<char>(depth);
  if (depth < 0) return 0;
  return Recurse(depth + 1) + pad[0];
}

class FaultHandlersDeathTest : public ::testing::Test {
 protected:
  // In this style the child starts the test binary afresh and runs up to the death statement,
  // instead of going on from a fork of a process that may have threads.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(FaultHandlersDeathTest, EveryFaultReachesTheHandlerWithItsKindAndEndsWithExitCode1) {
  struct Case {
    const char* name;
    void (*fault)();
    DbgHelp::FaultKind kind;
  };
  // The lambdas capture nothing and so convert to plain function pointers. The allocation case
  // calls the installed new-handler directly instead of exhausting memory, which works only after
  // InstallBoth has set one.
  const Case cases[] = {
      {"segfault", [] { WriteToBadAddress(); }, DbgHelp::FAULT_SIGSEGV},
      {"abort", [] { std::abort(); }, DbgHelp::FAULT_SIGABRT},
      {"illegal instruction", [] { __builtin_trap(); }, DbgHelp::FAULT_SIGILL},
      {"floating point", [] { raise(SIGFPE); }, DbgHelp::FAULT_SIGFPE},
      {"bus error", [] { raise(SIGBUS); }, DbgHelp::FAULT_STRUCTURED},
      {"terminate", [] { std::terminate(); }, DbgHelp::FAULT_TERMINATE},
      {"pure virtual call", [] { PureDerived d; }, DbgHelp::FAULT_PURE_CALL},
      {"allocation failure", [] { std::get_new_handler()(); }, DbgHelp::FAULT_NEW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The space that ends KindText closes the number: without it, an expected kind=1 would also
    // match kind=12.
    std::string expected = KindText(c.kind);
    EXPECT_EXIT(
        {
          InstallBoth();
          c.fault();
        },
        ::testing::ExitedWithCode(1), expected);
  }
}

TEST_F(FaultHandlersDeathTest, EndRequestsAreNoFaults) {
  // Ctrl+C and a termination request keep their own meaning: no handler, no report.
  fs::remove(ReportFile());
  for (int sig : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig);
    EXPECT_EXIT(
        {
          InstallBoth();
          raise(sig);
        },
        ::testing::KilledBySignal(sig), "");
    // ReportingHandler would have left this file behind, so its absence shows that the handler did
    // not run.
    EXPECT_FALSE(fs::exists(ReportFile()));
  }
}

TEST_F(FaultHandlersDeathTest, SignalFaultsCarryTheSignalAndCapturedOnesDoNot) {
  EXPECT_EXIT(
      {
        InstallBoth();
        WriteToBadAddress();
      },
      ::testing::ExitedWithCode(1), "signal=11");
  EXPECT_EXIT(
      {
        InstallBoth();
        std::terminate();
      },
      ::testing::ExitedWithCode(1), "signal=0");
}

TEST_F(FaultHandlersDeathTest, WorkerThreadFaultIsReportedFromThatThread) {
  EXPECT_EXIT(
      {
        InstallBoth();
        std::thread worker([] {
          // InstallBoth ran on the main thread, so the worker makes its own call before it faults.
          // The join is not expected to return, since the fault ends the whole process.
          DbgHelp::InstallThreadHandlers(&ReportingHandler);
          WriteToBadAddress();
        });
        worker.join();
      },
      ::testing::ExitedWithCode(1), KindText(DbgHelp::FAULT_SIGSEGV) + "signal=11");
}

// An exception leaving a thread's function calls std::terminate on that thread. This thread
// installs nothing itself, so the handler set for the process has to catch it.
TEST_F(FaultHandlersDeathTest, UncaughtExceptionGoesThroughTerminate) {
  EXPECT_EXIT(
      {
        InstallBoth();
        std::thread([] { throw 42; }).join();
      },
      ::testing::ExitedWithCode(1), KindText(DbgHelp::FAULT_TERMINATE));
}

#if !defined(__SANITIZE_ADDRESS__)
// With its stack used up, the thread has no room for a handler's frame there; the handler can run
// only on a stack of its own.
TEST_F(FaultHandlersDeathTest, StackOverflowIsReportedOnTheAlternateStack) {
  EXPECT_EXIT(
      {
        InstallBoth();
        Recurse(0);
      },
      ::testing::ExitedWithCode(1), KindText(DbgHelp::FAULT_SIGSEGV) + "signal=11");
}
#endif

TEST_F(FaultHandlersDeathTest, FaultInsideTheHandlerEndsTheProcessAtOnce) {
  EXPECT_EXIT(
      {
        DbgHelp::InstallThreadHandlers([](DbgHelp::FaultKind, DbgHelp::ExceptionPointers*) {
          if (write(2, "handling\n", 9) < 0) _exit(3);
          WriteToBadAddress();
          // Reached only if the nested fault came back. Exit code 4 then fails the test, as 1 is
          // expected.
          if (write(2, "survived\n", 9) < 0) _exit(3);
          _exit(4);
        });
        WriteToBadAddress();
      },
      ::testing::ExitedWithCode(1), "handling");
}

TEST_F(FaultHandlersDeathTest, ChildLeavesAReportWithBacktrace) {
  fs::path report = ReportFile();
  // A report left by an earlier run would otherwise satisfy the checks below.
  fs::remove(report);
  EXPECT_EXIT(
      {
        InstallBoth();
        WriteToBadAddress();
      },
      ::testing::ExitedWithCode(1), "");
  std::string text = ReadFile(report);
  EXPECT_NE(text.find("Message: child fault"), std::string::npos) << text;
  EXPECT_NE(text.find("Signal: 11 (SEGV)"), std::string::npos) << text;
  EXPECT_NE(text.find("Fault address: 0x10"), std::string::npos) << text;
  EXPECT_NE(text.find("Backtrace:\n"), std::string::npos) << text;
}

TEST(CrashReport, WritesMessageCapturedAddressAndFrames) {
  fs::path path = ScratchFile("in_process_report.txt");
  DbgHelp::ExceptionPointers* pointers = DbgHelp::CaptureContext(reinterpret_cast<void*>(0x1234));
  ASSERT_NE(pointers, nullptr);
  EXPECT_EQ(pointers->signal, 0);
  EXPECT_NE(pointers->context, nullptr);
  ASSERT_TRUE(DbgHelp::WriteCrashReport(path.c_str(), "captured here", pointers));
  std::string text = ReadFile(path);
  // Searching backwards from position 0 can match only at the very start, so these must be the
  // first two lines.
  EXPECT_EQ(text.rfind("Crash report\nMessage: captured here\n", 0), 0u) << text;
  EXPECT_NE(text.find("Exception address: 0x1234\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Signal:"), std::string::npos) << text;
  // The heading with its newline is 11 characters long, so the search from 11 finds the end of the
  // first frame line, or nothing when no frame follows.
  size_t frames = text.substr(text.find("Backtrace:\n")).find('\n', 11);
  EXPECT_NE(frames, std::string::npos) << "no frame lines: " << text;
}

TEST(CrashReport, UnwritablePathFails) {
  EXPECT_FALSE(DbgHelp::WriteCrashReport("/nonexistent-folder/report.txt", "x", nullptr));
}

}  // namespace
