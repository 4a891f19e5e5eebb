#pragma once
// Keeps one log per run: the previous run's log is moved into the logs folder under a time-stamped
// name, the folder is cleaned of anything else and only the ten newest archives stay.
#include <cstdint>
#include <functional>
#include <string>

namespace Vyr {

// The archive made at this start (full path); empty when none was made.
extern std::string PreviousLogPath;

void ArchiveLogs(const std::string& baseFolder, const std::string& logName, const std::string& folderName,
                 const std::string& extension);
// The number between the last prefix and the last extension in `path`: -1 when either is missing
// or nothing lies between them, -2 when that text is not a decimal number. 64-bit, as the names
// carry 64-bit seconds (32 bits run out in 2038).
int64_t ParseLogArchiveNumber(const std::string& path, const std::string& prefix, const std::string& extension);

// Seconds since 1970-01-01 UTC for archive names; tests replace it. Null restores the system clock.
void SetLogArchiveClock(std::function<int64_t()> clock);

}  // namespace Vyr
