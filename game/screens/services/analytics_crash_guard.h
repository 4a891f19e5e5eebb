#pragma once
// Whether the previous launch crashed before the analytics log got past its first line: then the
// analytics themselves are the likely cause, and the game switches them off.
#include <string>

// The analytics debug log's name. It lives in the user's settings folder, beside the custom
// settings that switch it: each user of the machine keeps their own, and a read-only install can
// still write it.
inline constexpr const char* kAnalyticsLogFileName = "game_analytics.log";

// The analytics debug log's path in the user's settings folder.
std::string AnalyticsLogPath();

// Reads the crash notifier's version of the previous launch and the analytics log; changes nothing.
bool ShouldDisableAnalytics();
// The same test over a given crash version text (empty or "0": no crash) and log path.
bool ShouldDisableAnalytics(const std::string& crashVersion, const std::string& logPath);
