#pragma once
// The indenting log scope, standard-output printing and the crash-time log path.
#include <cstdarg>

#include "engine/core/class_registry.h"
#include "engine/core/singleton.h"

namespace Vyr {

// Indents everything logged while it is open and announces its opening and closing.
class LogScope {
 public:
  LogScope(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
  ~LogScope();
  LogScope(const LogScope&) = delete;
  LogScope& operator=(const LogScope&) = delete;

 private:
  int level_;
  const char* format_;
};

void PrintStdOut(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The log while a fault is reported. From BeginCrashLogging on, every line goes through
// WriteLogLineUnlocked instead of the log lock and the outputs: formatted as usual, written straight
// to the descriptors of the open log files and to standard error, taking no lock and allocating
// nothing (the lock's holder may be the thread that failed, the heap may be broken).
void BeginCrashLogging();
bool IsCrashLogging();
void WriteLogLineUnlocked(int level, int frameCounter, int indentation, const char* format, va_list args);

namespace LogShared {

// The descriptors of the open log files, for the crash path; -1 marks a free slot.
constexpr int kNoFile = -1;
inline std::atomic<int> g_logFiles[16] = {kNoFile, kNoFile, kNoFile, kNoFile, kNoFile, kNoFile, kNoFile, kNoFile,
                                          kNoFile, kNoFile, kNoFile, kNoFile, kNoFile, kNoFile, kNoFile, kNoFile};

// The local time's distance from UTC, read when a log file opens: the crash path cannot ask the C
// library for local time, which takes a lock.
inline std::atomic<long> g_utcOffset{0};

}  // namespace LogShared

}  // namespace Vyr
