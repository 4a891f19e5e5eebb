#include "game/screens/services/analytics_crash_guard.h"

#include "engine/storage/crash_notifier.h"
#include "engine/storage/disk_file.h"
#include "launcher/core/settings_folder.h"

std::string AnalyticsLogPath() { return OrvSettingsFolder::PathOf(kAnalyticsLogFileName); }

bool ShouldDisableAnalytics() {
  return ShouldDisableAnalytics(Vyr::VyrCrashNotifier::Get()->ReadVersion(), AnalyticsLogPath());
}

bool ShouldDisableAnalytics(const std::string& crashVersion, const std::string& logPath) {
  if (crashVersion.empty() || crashVersion == "0") return false;
  Vyr::DiskFile log(logPath, "rt");
  if (!log.IsOpen()) return true;
  // The end-of-file mark is set only once a read ran into the end: a first line without its line
  // end, or an empty log, shows it before the second read.
  char line[1024];
  for (int read = 0; read < 2; ++read) {
    if (log.IsEOF()) return true;
    log.ReadLine(line, sizeof line);
  }
  return false;
}
