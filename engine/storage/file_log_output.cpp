/*
 * Writes log lines to a stdio stream that the object owns until its destruction. While the stream
 * is open, its descriptor is also entered in the shared g_logFiles table, whose atomic slots are
 * claimed and freed without a lock.
 */
#include "engine/storage/file_log_output.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "engine/core/property.h"
#include "engine/storage/log.h"
#include "engine/storage/root.h"
#include "engine/storage/simple_file.h"

namespace Vyr {

using namespace LogShared;

namespace {
void RegisterLogFile(int fd) {
  for (std::atomic<int>& slot : g_logFiles) {
    // A failed exchange overwrites `expected`, hence a fresh one for each slot. With every slot
    // taken the descriptor goes unlisted.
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
}  // namespace

VYR_CLASS(FileLogOutput, LogOutput)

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
  // Unlisted before the close, so the table does not go on naming a closed descriptor.
  UnregisterLogFile(fileno(file_));
  std::fclose(file_);
}

void FileLogOutput::Write(const char* line) {
  if (!file_) return;
  std::fprintf(file_, "%s\n", line);
  std::fflush(file_);
}

}  // namespace Vyr
