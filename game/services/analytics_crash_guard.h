#pragma once
// Whether the previous launch crashed before the analytics log got past its first line: then the
// analytics themselves are the likely cause, and the game switches them off.
#include <string>

// The analytics debug log in the working folder.
inline constexpr const char* kAnalyticsLogFileName = "game_analytics.log";

// Reads the crash notifier's version of the previous launch and the analytics log; changes nothing.
bool ShouldDisableAnalytics();
// The same test over a given crash version text (empty or "0": no crash) and log path.
bool ShouldDisableAnalytics(const std::string& crashVersion, const std::string& logPath);
