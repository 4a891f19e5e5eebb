#pragma once
// The launcher's date record and its text forms.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

struct OrvDateTime {
  int year = 1970;   // four digits
  int month = 1;     // 1-12
  int day = 1;       // 1-31
  int hour = 0;      // 0-23
  int minute = 0;    // 0-59
  int second = 0;    // 0-60

  // The current calendar time broken down in UTC or in local time.
  static OrvDateTime Now(bool utc);
  // Breaks a moment down the same way.
  static OrvDateTime FromTime(std::time_t time, bool utc);

  static std::string YearText(const OrvDateTime& date);
  static std::string DayText(const OrvDateTime& date);
  // The string-table text "month_01" to "month_12".
  static std::string MonthText(const OrvDateTime& date);
  static std::string MonthTextId(const OrvDateTime& date);
  // "%04d%02d%02d%02d%02d%02d": sorts like the date.
  static std::string SortKey(const OrvDateTime& date);
  // "%02d.%02d.%04d" of day, month, year.
  static std::string DateText(const OrvDateTime& date);
};

// The launcher's wall clock. Tests replace it; null restores the system clock.
namespace OrvClock {
using Source = std::function<std::chrono::system_clock::time_point()>;
void SetSource(Source source);
std::chrono::system_clock::time_point Now();
// 100-nanosecond units since 1970-01-01 00:00 UTC.
int64_t NowTicks();
}  // namespace OrvClock
