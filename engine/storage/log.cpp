#include "engine/storage/log.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "engine/storage/simple_file.h"

namespace Vyr {

namespace {
// Scopes open on any thread.
thread_local char g_scopeBuffer[8192];

// The descriptors of the open log files, for the crash path; -1 marks a free slot.
constexpr int kNoFile = -1;
std::atomic<int> g_logFiles[16] = {kNoFile, kNoFile, kNoFile, kNoFile, kNoFile, kNoFile, kNoFile, kNoFile,
                                   kNoFile, kNoFile, kNoFile, kNoFile, kNoFile, kNoFile, kNoFile, kNoFile};
std::atomic<bool> g_crashLogging{false};
// The local time's distance from UTC, read when a log file opens: the crash path cannot ask the C
// library for local time, which takes a lock.
std::atomic<long> g_utcOffset{0};

void RegisterLogFile(int fd) {
  for (std::atomic<int>& slot : g_logFiles) {
    int expected = kNoFile;
    if (slot.compare_exchange_strong(expected, fd)) return;
  }
}

void UnregisterLogFile(int fd) {
  for (std::atomic<int>& slot : g_logFiles) {
    int expected = fd;
    if (slot.compare_exchange_strong(expected, kNoFile)) return;
  }
}

void WriteAll(int fd, const char* text, size_t length) {
  while (length > 0) {
    ssize_t n = ::write(fd, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<size_t>(n);
  }
}
}  // namespace

FileLogOutput::FileLogOutput(const std::string& path) : LogOutput(path), path_(path) {
  Log(LOG_INFO, "Creating log file %s", path.c_str());
  SimpleFile file;
  if (file.Open(path, "w")) file_ = file.Detach();
  if (!file_) return;
  RegisterLogFile(fileno(file_));
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) g_utcOffset = local.tm_gmtoff;
}

FileLogOutput::~FileLogOutput() {
  if (!file_) return;
  UnregisterLogFile(fileno(file_));
  std::fclose(file_);
}

void FileLogOutput::Write(const char* line) {
  if (!file_) return;
  std::fprintf(file_, "%s\n", line);
  std::fflush(file_);
}

void PrintStdOut(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
}

void StdOutLogOutput::Write(const char* line) { PrintStdOut("%s\n", line); }

void BeginCrashLogging() { g_crashLogging = true; }
bool IsCrashLogging() { return g_crashLogging.load(); }

void WriteLogLineUnlocked(int level, int frameCounter, int indentation, const char* format, va_list args) {
  static const char* const kTags[] = {" E. ", " W. ", " I. ", " D. ", " Y. "};
  if (level < 0 || level > 4) level = 4;
  // The same form as every other line: "hh:mm:ss.f - " with the level tag over its last blank.
  char line[2048];
  long seconds = static_cast<long>(std::time(nullptr)) + g_utcOffset.load();
  seconds = ((seconds % 86400) + 86400) % 86400;
  std::snprintf(line, sizeof line, "%02ld:%02ld:%02ld.%d - ", seconds / 3600, seconds / 60 % 60, seconds % 60,
                ((frameCounter % 10) + 10) % 10);
  std::memcpy(line + 12, kTags[level], 4);
  size_t used = 16;
  size_t indent = std::min(static_cast<size_t>(std::max(0, indentation)), sizeof line / 2);
  std::memset(line + used, ' ', indent);
  used += indent;
  va_list copy;
  va_copy(copy, args);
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

SaveRecentLogOutput::SaveRecentLogOutput(const std::string& name, int capacity)
    : LogOutput(name), capacity_(static_cast<size_t>(std::max(1, capacity))) {
  lines_.reserve(capacity_);
}

void SaveRecentLogOutput::Write(const char* line) {
  if (lines_.size() < capacity_) {
    lines_.insert(lines_.begin(), line);
    return;
  }
  std::rotate(lines_.rbegin(), lines_.rbegin() + 1, lines_.rend());
  lines_.front() = line;
}

std::string SaveRecentLogOutput::GetLine(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= lines_.size()) return std::string();
  return lines_[static_cast<size_t>(index)];
}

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
  Log(level_, "%s -> Scope closed", format_);
}

VYR_CLASS(LogOutput, Object)
VYR_CLASS(FileLogOutput, LogOutput)
VYR_CLASS(StdOutLogOutput, LogOutput)

void SaveRecentLogOutput::RegisterProperties(CppClass* cls) {
  cls->AddValueProperty(new GetSetMemberProp<SaveRecentLogOutput, int32_t>(
      "Item count", 1, [](SaveRecentLogOutput& o) { return o.GetItemCount(); }));
}

VYR_IMPLEMENT_CLASS(
    SaveRecentLogOutput, "SaveRecentLogOutput",
    [](const char* name) -> Object* { return new SaveRecentLogOutput(name ? name : "", 10); },
    []() -> RefObj* { return new SaveRecentLogOutput("unnamed", 10); }, nullptr,
    &SaveRecentLogOutput::RegisterProperties,
    VYR_BASE(SaveRecentLogOutput, LogOutput))

}  // namespace Vyr
