#include "engine/app/crash_handler.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "engine/storage/log.h"
#include "engine/storage/platform_hooks.h"
#include "engine/storage/root.h"

namespace Vyr {

namespace {

std::atomic<CrashDumpHook> g_dumpHook{nullptr};
// Built when the folder is set, so the handler needs no memory of its own.
char g_reportPath[4096] = "crashdump.dmp";
const char* g_faultMessage = "";
std::atomic<unsigned> g_timeLimitSeconds{10};
ExceptionPointers* g_faultPointers = nullptr;

// The crash path ran out of time: something it called waits for what the failed thread holds (the
// dump hook for the heap's lock, say). The local report is written and the process ends.
void OnTimeLimit(int) {
  WriteCrashDump(g_faultPointers);
  DbgHelp::TerminateProcess(1);
}

void ArmTimeLimit() {
  struct sigaction action {};
  action.sa_handler = &OnTimeLimit;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  alarm(g_timeLimitSeconds.load());
}

void OnFault(DbgHelp::FaultKind kind, DbgHelp::ExceptionPointers* pointers) {
  g_faultMessage = CrashMessage(kind);
  g_faultPointers = pointers;
  ArmTimeLimit();
  // From here no log line waits for the log lock: its holder may be the thread that failed.
  BeginCrashLogging();
  // Logging creates the root when the crash comes before start-up finished.
  Log(LOG_ERROR, "%s", g_faultMessage);
  CrashDumpHook hook = g_dumpHook.load();
  if (!hook || !hook(pointers)) WriteCrashDump(pointers);
  DbgHelp::TerminateProcess(1);
}

}  // namespace

const char* CrashMessage(DbgHelp::FaultKind kind) {
  switch (kind) {
    case DbgHelp::FAULT_STRUCTURED: return "Structured exception";
    case DbgHelp::FAULT_PURE_CALL: return "Pure virtual function call";
    case DbgHelp::FAULT_NEW: return "'new' operator memory allocation exception";
    case DbgHelp::FAULT_SIGABRT: return "Caught SIGABRT C++ signal";
    case DbgHelp::FAULT_TERMINATE: return "Abnormal program termination (terminate() function was called)";
    case DbgHelp::FAULT_SIGFPE: return "Floating point exception (SIGFPE)";
    case DbgHelp::FAULT_SIGILL: return "Illegal instruction (SIGILL)";
    case DbgHelp::FAULT_SIGSEGV: return "Invalid storage access (SIGSEGV)";
  }
  return "Structured exception";
}

void SetCrashDumpHook(CrashDumpHook hook) { g_dumpHook = hook; }
void SetCrashTimeLimit(unsigned seconds) { g_timeLimitSeconds = seconds > 0 ? seconds : 1; }
CrashDumpHook GetCrashDumpHook() { return g_dumpHook.load(); }

void BindCrashHandlerEdge() { GetPlatformHooks().InstallCrashHandler = &InstallCrashHandler; }

void InstallCrashHandler(bool processWide, bool perThread) {
  if (DbgHelp::IsDebuggerPresent()) return;
  if (processWide) DbgHelp::InstallProcessHandlers(&OnFault);
  if (perThread) DbgHelp::InstallThreadHandlers(&OnFault);
}

[[gnu::noinline]] ExceptionPointers* CaptureContext() { return DbgHelp::CaptureContext(__builtin_return_address(0)); }

void WriteCrashDump(ExceptionPointers* pointers) { DbgHelp::WriteCrashReport(g_reportPath, g_faultMessage, pointers); }

void SetCrashReportFolder(const std::string& folder) {
  std::string path = folder.empty() ? std::string("crashdump.dmp") : folder + "/crashdump.dmp";
  if (path.size() >= sizeof g_reportPath) return;
  std::memcpy(g_reportPath, path.c_str(), path.size() + 1);
}

std::string GetCrashReportPath() { return g_reportPath; }

}  // namespace Vyr
