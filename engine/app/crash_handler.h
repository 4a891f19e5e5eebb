#pragma once
// Every fatal error ends the same way: one error line in the log naming the failure, a crash dump
// (by the game's dump hook when it takes it, else a local text report), and exit code 1.
#include <string>

#include "platform/dbghelp/fault_handlers.h"

namespace Vyr {

using ExceptionPointers = DbgHelp::ExceptionPointers;
// The game's dump writer; true when it took care of the dump.
using CrashDumpHook = bool (*)(ExceptionPointers* pointers);

void SetCrashDumpHook(CrashDumpHook hook);
CrashDumpHook GetCrashDumpHook();
// How long the crash path may take (10 s): a handler still busy then writes the local report and
// ends the process with exit code 1, so a dump hook that waits for ever cannot hang the process.
void SetCrashTimeLimit(unsigned seconds);

// Installs the handlers (process-wide ones once, per-thread ones on every worker thread); does
// nothing while a debugger is attached.
void InstallCrashHandler(bool processWide, bool perThread);
// Binds the root's crash-handler edge (the engine's worker threads install theirs through it).
void BindCrashHandlerEdge();
// The caller's state as if a fault had happened there.
ExceptionPointers* CaptureContext();
// Writes the local report "crashdump.dmp" (text: the failure, the CPU's position and a backtrace)
// into the crash-report folder.
void WriteCrashDump(ExceptionPointers* pointers);

// The folder of the local report: the log's folder once the log file is open; empty means the
// working folder.
void SetCrashReportFolder(const std::string& folder);
std::string GetCrashReportPath();

// The logged message of a fault kind.
const char* CrashMessage(DbgHelp::FaultKind kind);

}  // namespace Vyr
