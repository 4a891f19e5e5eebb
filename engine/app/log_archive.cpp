/*
 * Moves a log file into an archive folder under a name that ends in a time stamp, and trims the
 * folder to a fixed number of archives. ArchiveLogs first removes foreign files, then sorts the
 * rest by the number in their names, puts the new archive in front and cuts the tail. The clock
 * can be replaced, which changes the number given to new archives.
 */
#include "engine/app/log_archive.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <vector>

#include "engine/storage/disk_utils.h"
#include "engine/storage/text_utils.h"

namespace Vyr {

std::string PreviousLogPath;

namespace {

constexpr size_t kArchivesKept = 10;

std::function<int64_t()>& ArchiveClock() {
  static std::function<int64_t()> clock;
  return clock;
}

int64_t Now() { return ArchiveClock() ? ArchiveClock()() : static_cast<int64_t>(std::time(nullptr)); }

}  // namespace

void SetLogArchiveClock(std::function<int64_t()> clock) { ArchiveClock() = std::move(clock); }

// With prefix "game_" and extension ".log", "logs/game_1700.log" gives 1700. A missing part or no
// room for a number gives -1, and "game_17a.log" gives -2, since the number must fill the whole
// gap.
int64_t ParseLogArchiveNumber(const std::string& path, const std::string& prefix, const std::string& extension) {
  size_t ext = path.rfind(extension);
  size_t pre = path.rfind(prefix);
  if (ext == std::string::npos || pre == std::string::npos) return -1;
  size_t start = pre + prefix.size();
  if (start >= ext) return -1;
  int64_t number = 0;
  const char* first = path.data() + start;
  const char* last = path.data() + ext;
  auto [end, error] = std::from_chars(first, last, number);
  if (error != std::errc() || end != last) return -2;
  return number;
}

void ArchiveLogs(const std::string& baseFolder, const std::string& logName, const std::string& folderName,
                 const std::string& extension) {
  std::string logsFolder = JoinPath(baseFolder, folderName);
  DiskUtils::MakeDirectories(logsFolder);

  std::vector<std::string> archives;
  archives.reserve(32);
  DiskUtils::ListRegularFiles(logsFolder, archives);

  size_t dot = logName.rfind('.');
  std::string prefix = (dot == std::string::npos ? logName : logName.substr(0, dot)) + "_";

  // Anything in the folder that is not an archive of this log goes.
  std::vector<std::string> kept;
  for (const std::string& path : archives) {
    if (EndsWith(path, extension) && path.find(prefix) != std::string::npos)
      kept.push_back(path);
    else
      DiskUtils::RemoveFile(path);
  }
  // Highest number first; names without a readable number count as negative, so they land at the
  // end and are dropped first.
  std::stable_sort(kept.begin(), kept.end(), [&](const std::string& a, const std::string& b) {
    return ParseLogArchiveNumber(a, prefix, extension) > ParseLogArchiveNumber(b, prefix, extension);
  });

  std::string archive = JoinPath(logsFolder, prefix + std::to_string(Now()) + extension);
  // PreviousLogPath and the list change only when the rename works. The new archive then goes in
  // front, so a list of 10 becomes 11 and loses its last entry below.
  if (DiskUtils::RenameFile(JoinPath(baseFolder, logName), archive) == DISK_UTILS_OK) {
    PreviousLogPath = archive;
    kept.insert(kept.begin(), archive);
  }
  while (kept.size() > kArchivesKept) {
    DiskUtils::RemoveFile(kept.back());
    kept.pop_back();
  }
}

}  // namespace Vyr
