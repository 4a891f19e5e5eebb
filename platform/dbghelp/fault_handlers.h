#pragma once
// Fatal-error plumbing: catches the ways a process can die (signals, terminate, allocation failure,
// pure virtual calls), hands each to one fault handler with a description of where it happened,
// and writes a text crash report with a backtrace.
#include <cstdint>

namespace DbgHelp {

// Where and how the process failed.
struct ExceptionPointers {
  int signal = 0;                      // the signal number; 0 when the state was captured by a handler
  int code = 0;                        // the signal's reason code
  void* faultAddress = nullptr;        // the address that faulted (memory and arithmetic faults)
  void* exceptionAddress = nullptr;    // the instruction that failed, or the capturing caller's return address
  const void* context = nullptr;       // the CPU state (a ucontext_t)
};

enum FaultKind : int {
  FAULT_STRUCTURED,  // a hardware fault without a handler of its own (bus error, bad system call)
  FAULT_PURE_CALL,
  FAULT_NEW,
  FAULT_SIGABRT,
  FAULT_TERMINATE,
  FAULT_SIGFPE,
  FAULT_SIGILL,
  FAULT_SIGSEGV,
};

// Must not return; if it does, the process ends with exit code 1.
using FaultHandler = void (*)(FaultKind kind, ExceptionPointers* pointers);

// True while another process traces this one.
bool IsDebuggerPresent();

// Process-wide handlers: bus and system-call faults, pure virtual calls, allocation failure and
// SIGABRT. SIGINT and SIGTERM are no faults: they ask the program to end (the window layer's
// session-end request).
void InstallProcessHandlers(FaultHandler handler);
// The per-thread set: the terminate handler and SIGFPE, SIGILL, SIGSEGV, plus an alternate signal
// stack for the calling thread so that a stack overflow can still be reported.
void InstallThreadHandlers(FaultHandler handler);

// The calling thread's state as if a fault had happened at `returnAddress`. The record is static:
// it must work when the heap is exhausted, and the process ends right after.
ExceptionPointers* CaptureContext(void* returnAddress);

// Writes a text report (the message, the fault, the CPU's instruction pointer and a backtrace of
// the calling thread) to `path`. Uses only calls that are safe inside a signal handler.
bool WriteCrashReport(const char* path, const char* message, const ExceptionPointers* pointers);

// Ends the process at once with `exitCode`; no exit handlers run.
[[noreturn]] void TerminateProcess(int exitCode);

}  // namespace DbgHelp
