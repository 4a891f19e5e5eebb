/*
 * Announces and indents log scopes, prints to standard output and writes the log lines of the
 * crash path. A scope logs its opening, raises the indentation kept by the root, and lowers it
 * again on destruction. The crash path builds each line in a stack buffer and writes it to the
 * descriptors in g_logFiles and then to standard error.
 */
#include "engine/storage/log.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "engine/storage/simple_file.h"

namespace Vyr {

using namespace LogShared;

namespace {
// Scopes open on any thread.
thread_local char g_scopeBuffer[8192];
std::atomic<bool> g_crashLogging{false};

// A write may take only part of the text, so the loop resumes where it stopped; an error or a zero
// count drops the rest.
void WriteAll(int fd, const char* text, size_t length) {
  while (length > 0) {
    ssize_t n = ::write(fd, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<size_t>(n);
  }
}
}  // namespace

void PrintStdOut(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
}

void BeginCrashLogging() { g_crashLogging = true; }

bool IsCrashLogging() { return g_crashLogging.load(); }

void WriteLogLineUnlocked(int level, int frameCounter, int indentation, const char* format, va_list args) {
  static const char* const kTags[] = {" E. ", " W. ", " I. ", " D. ", " Y. "};
  if (level < 0 || level > 4) level = 4;
  // The same form as every other line: "hh:mm:ss.f - " with the level tag over its last blank.
  char line[2048];
  long seconds = static_cast<long>(std::time(nullptr)) + g_utcOffset.load();
  // Adding a day before the second remainder keeps a negative sum in 0..86399: -14400 becomes
  // 72000, shown as 20:00:00.
  seconds = ((seconds % 86400) + 86400) % 86400;
  std::snprintf(line, sizeof line, "%02ld:%02ld:%02ld.%d - ", seconds / 3600, seconds / 60 % 60, seconds % 60,
                ((frameCounter % 10) + 10) % 10);
  // The prefix has 13 characters, so its last blank is at 12; the tag fills 12 to 15 and the text
  // starts at 16.
  std::memcpy(line + 12, kTags[level], 4);
  size_t used = 16;
  size_t indent = std::min(static_cast<size_t>(std::max(0, indentation)), sizeof line / 2);
  std::memset(line + used, ' ', indent);
  used += indent;
  va_list copy;
  va_copy(copy, args);
  // One byte is held back so that even a cut message gets its line end.
  std::vsnprintf(line + used, sizeof line - used - 1, format, copy);
  va_end(copy);
  used = std::strlen(line);
  line[used++] = '\n';
  for (const std::atomic<int>& slot : g_logFiles) {
    int fd = slot.load();
    if (fd != kNoFile) WriteAll(fd, line, used);
  }
  WriteAll(STDERR_FILENO, line, used);
}

// The format pointer is kept for the closing line, so it must outlive the scope.
LogScope::LogScope(int level, const char* format, ...) : level_(level), format_(format) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_scopeBuffer, sizeof g_scopeBuffer, format, args);
  va_end(args);
  Log(level_, "%s -> Scope opened", g_scopeBuffer);
  Root* root = Root::Get();
  root->SetLogIndentation(std::max(0, root->GetLogIndentation() + 1));
}

LogScope::~LogScope() {
  if (!format_) return;
  Root* root = Root::Get();
  int32_t next = root->GetLogIndentation() - 1;
  root->SetLogIndentation(next < 1 ? 0 : next);
  // Logged after the indentation drops, as the opening is logged before it rises, so both lines
  // stand at one depth.
  Log(level_, "%s -> Scope closed", format_);
}

}  // namespace Vyr
