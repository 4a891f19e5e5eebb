/*
 * Catches fatal signals, std::terminate, failed allocations and pure virtual calls, passes each to
 * an installed handler and ends the process. Signals enter through OnSignal, the rest through
 * CaptureContext, and all meet in Dispatch, which lets one thread report and exits with status 1.
 * One handler serves the process-wide faults and another the rest; both are shared by all threads.
 * The text helpers use write and stack buffers because they can run inside a signal handler, where
 * stdio or the heap may be in a broken or locked state.
 */
#include "platform/dbghelp/fault_handlers.h"

#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

namespace DbgHelp {

namespace {

std::atomic<FaultHandler> g_processHandler{nullptr};
std::atomic<FaultHandler> g_threadHandler{nullptr};
// The kernel id of the reporting thread, 0 while there is none. It is not set back, as the process
// ends after the report.
std::atomic<long> g_reportingThread{0};

// Static, so that a capture needs no heap; the next CaptureContext overwrites it.
ExceptionPointers g_captured;
ucontext_t g_capturedContext;

long ThreadId() { return static_cast<long>(syscall(SYS_gettid)); }

void WriteAll(int fd, const char* text, size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, text, length);
    // write may take only part of the text, hence the loop. An error drops the rest silently, as
    // there is nowhere to report it.
    if (n <= 0) return;
    text += n;
    length -= static_cast<size_t>(n);
  }
}

void WriteText(int fd, const char* text) { WriteAll(fd, text, std::strlen(text)); }

// Fills the buffer from its end, lowest digit first: 0x2f is stored as f, 2, x, 0. The do loop
// gives 0x0 for zero. The size allows for the prefix, two digits per byte and the terminator.
void WriteHex(int fd, uintptr_t value) {
  char buffer[2 + 2 * sizeof(value) + 1];
  char* p = buffer + sizeof buffer;
  *--p = '\0';
  do {
    *--p = "0123456789abcdef"[value & 0xF];
    value >>= 4;
  } while (value);
  *--p = 'x';
  *--p = '0';
  WriteText(fd, p);
}

void WriteDecimal(int fd, long value) {
  char buffer[24];
  char* p = buffer + sizeof buffer;
  *--p = '\0';
  bool negative = value < 0;
  // Negated as unsigned, because the smallest long has no positive counterpart and negating it as
  // signed would overflow.
  unsigned long magnitude = negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (negative) *--p = '-';
  WriteText(fd, p);
}

// Only one thread reports. A thread that fails while another reports waits for the process to end;
// the reporting thread failing again ends it at once.
void EnterFaultHandling() {
  long self = ThreadId();
  long expected = 0;
  if (g_reportingThread.compare_exchange_strong(expected, self)) return;
  // On failure the exchange has put the owner's id into `expected`; finding our own means that the
  // report itself failed.
  if (expected == self) _exit(1);
  // pause returns after a handled signal, so it has to be repeated.
  for (;;) pause();
}

// Ends the process even when the handler is null or returns. _exit runs no destructors or atexit
// functions, which could fail again in a damaged process.
[[noreturn]] void Dispatch(FaultHandler handler, FaultKind kind, ExceptionPointers* pointers) {
  EnterFaultHandling();
  if (handler) handler(kind, pointers);
  _exit(1);
}

FaultKind KindOfSignal(int sig) {
  switch (sig) {
    case SIGABRT: return FAULT_SIGABRT;
    case SIGFPE: return FAULT_SIGFPE;
    case SIGILL: return FAULT_SIGILL;
    case SIGSEGV: return FAULT_SIGSEGV;
    // SIGBUS and SIGSYS, which are installed too, arrive here.
    default: return FAULT_STRUCTURED;
  }
}

void* InstructionPointer(const void* context) {
#if defined(__x86_64__)
  if (context) return reinterpret_cast<void*>(static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  if (context) return reinterpret_cast<void*>(static_cast<const ucontext_t*>(context)->uc_mcontext.pc);
#endif
  return nullptr;
}

void OnSignal(int sig, siginfo_t* info, void* context) {
  // Static to keep the record off the signal stack. `context` points to data that is valid only
  // while this handler runs, which suffices because Dispatch does not return.
  static ExceptionPointers pointers;
  pointers.signal = sig;
  pointers.code = info ? info->si_code : 0;
  pointers.faultAddress = info ? info->si_addr : nullptr;
  pointers.context = context;
  pointers.exceptionAddress = InstructionPointer(context);
  // Must agree with the signal lists in InstallProcessHandlers and InstallThreadHandlers, or a
  // fault goes to the wrong handler.
  bool processWide = sig == SIGABRT || sig == SIGBUS || sig == SIGSYS;
  Dispatch(processWide ? g_processHandler.load() : g_threadHandler.load(), KindOfSignal(sig), &pointers);
}

void InstallSignal(int sig) {
  struct sigaction action {};
  action.sa_sigaction = &OnSignal;
  // SA_ONSTACK lets a stack overflow be reported, as the exhausted stack has no room for the
  // handler; it works only in threads with an alternate stack.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;  // a fault while reporting re-enters and ends the process
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

// Kept out of line so that return address 0 is the place that called this function.
[[gnu::noinline]] void OnTerminate() {
  Dispatch(g_threadHandler.load(), FAULT_TERMINATE, CaptureContext(__builtin_return_address(0)));
}

// operator new tries again when its new-handler returns. This one does not return, so a failed
// allocation ends the process instead of throwing std::bad_alloc.
[[gnu::noinline]] void OnNewFailure() {
  Dispatch(g_processHandler.load(), FAULT_NEW, CaptureContext(__builtin_return_address(0)));
}

// The calling thread's alternate signal stack, released when the thread ends.
struct AltStack {
  void* memory = nullptr;
  ~AltStack() {
    if (!memory) return;
    stack_t disable{};
    disable.ss_flags = SS_DISABLE;
    // Switched off before the memory is freed, or a late signal would run on freed memory.
    sigaltstack(&disable, nullptr);
    std::free(memory);
  }
  void Ensure() {
    stack_t current{};
    if (memory || sigaltstack(nullptr, &current) != 0) return;
    // `memory` stays null in this case, so the destructor leaves the foreign stack alone.
    if (!(current.ss_flags & SS_DISABLE)) return;  // the thread has one already
    constexpr size_t kSize = 64 * 1024;
    memory = std::malloc(kSize);
    if (!memory) return;
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = kSize;
    if (sigaltstack(&stack, nullptr) != 0) {
      std::free(memory);
      memory = nullptr;
    }
  }
};

thread_local AltStack t_altStack;

void PrepareBacktrace() {
  // The first backtrace loads the unwinder; do it now rather than inside a signal handler.
  void* frames[2];
  backtrace(frames, 2);
}

}  // namespace

bool IsDebuggerPresent() {
  int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[4096];
  ssize_t n = read(fd, buffer, sizeof buffer - 1);
  close(fd);
  if (n <= 0) return false;
  buffer[n] = '\0';
  const char* field = std::strstr(buffer, "TracerPid:");
  if (!field) return false;
  field += std::strlen("TracerPid:");
  while (*field == ' ' || *field == '\t') ++field;
  // The kernel writes 0 when nothing traces the process: "0" gives false, "1234" true. The first
  // digit is enough, as ids have no leading zeros. A failed read also answers false.
  return *field != '0';
}

void InstallProcessHandlers(FaultHandler handler) {
  PrepareBacktrace();
  // Stored before the signals are installed, so that a fault right after finds it.
  g_processHandler = handler;
  std::set_new_handler(&OnNewFailure);
  for (int sig : {SIGBUS, SIGSYS, SIGABRT}) InstallSignal(sig);
}

// Handler and signal actions apply to the whole process, so the last call wins for all threads;
// only the alternate stack belongs to the caller. Each thread that should survive a stack overflow
// long enough to report must therefore call this itself.
void InstallThreadHandlers(FaultHandler handler) {
  PrepareBacktrace();
  g_threadHandler = handler;
  std::set_terminate(&OnTerminate);
  t_altStack.Ensure();
  for (int sig : {SIGFPE, SIGILL, SIGSEGV}) InstallSignal(sig);
}

ExceptionPointers* CaptureContext(void* returnAddress) {
  getcontext(&g_capturedContext);
  g_captured = ExceptionPointers{};
  g_captured.exceptionAddress = returnAddress;
  g_captured.context = &g_capturedContext;
  return &g_captured;
}

// Replaces an earlier report at the same path. True means that the file could be opened; failed
// writes are not noticed. A null message is written as empty, and null pointers leave out the
// fault details.
bool WriteCrashReport(const char* path, const char* message, const ExceptionPointers* pointers) {
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  WriteText(fd, "Crash report\nMessage: ");
  WriteText(fd, message ? message : "");
  WriteText(fd, "\nProcess: ");
  WriteDecimal(fd, static_cast<long>(getpid()));
  WriteText(fd, "\nThread: ");
  WriteDecimal(fd, ThreadId());
  if (pointers) {
    // Signal number 0 marks a fault that did not come from a signal.
    if (pointers->signal) {
      WriteText(fd, "\nSignal: ");
      WriteDecimal(fd, pointers->signal);
      WriteText(fd, " (");
      WriteText(fd, sigabbrev_np(pointers->signal) ? sigabbrev_np(pointers->signal) : "?");
      WriteText(fd, "), code ");
      WriteDecimal(fd, pointers->code);
      WriteText(fd, "\nFault address: ");
      WriteHex(fd, reinterpret_cast<uintptr_t>(pointers->faultAddress));
    }
    WriteText(fd, "\nException address: ");
    WriteHex(fd, reinterpret_cast<uintptr_t>(pointers->exceptionAddress));
  }
  WriteText(fd, "\nBacktrace:\n");
  void* frames[64];
  int count = backtrace(frames, 64);
  // Writes straight to the descriptor, without the malloc that backtrace_symbols needs.
  backtrace_symbols_fd(frames, count, fd);
  close(fd);
  return true;
}

void TerminateProcess(int exitCode) { _exit(exitCode); }

}  // namespace DbgHelp

// Pure virtual calls go to the fault handler once the process-wide handlers are installed.
extern "C" void __cxa_pure_virtual() {
  // The C++ runtime calls this function when a pure virtual slot is reached, for instance during
  // construction or destruction of a base class.
  if (DbgHelp::FaultHandler handler = DbgHelp::g_processHandler.load()) {
    DbgHelp::Dispatch(handler, DbgHelp::FAULT_PURE_CALL, DbgHelp::CaptureContext(__builtin_return_address(0)));
  }
  static const char kMessage[] = "pure virtual method called\n";
  DbgHelp::WriteAll(2, kMessage, sizeof kMessage - 1);
  // Reaches OnTerminate if InstallThreadHandlers has run, and the default handler, which aborts,
  // if no other was set.
  std::terminate();
}
