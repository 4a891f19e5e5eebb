/*
 * Turns moments of time into calendar records and texts, using a clock whose source can be
 * replaced. OrvDateTime::Now takes its moment from OrvClock and passes it to FromTime, and the
 * text methods share one formatting helper. The clock source is shared state, guarded by a mutex.
 */
#include "launcher/core/date_time.h"

#include <cstdio>
#include <ctime>
#include <mutex>

#include "engine/storage/root.h"

namespace OrvClock {
namespace {
// A local static is built on first use, so the clock also works when called during static
// initialisation.
std::mutex& SourceMutex() {
  static std::mutex mutex;
  return mutex;
}
Source& CurrentSource() {
  static Source source;
  return source;
}
}  // namespace

void SetSource(Source source) {
  std::lock_guard<std::mutex> lock(SourceMutex());
  CurrentSource() = std::move(source);
}

// The source runs while the lock is held, so it must not call Now() or SetSource() itself: the
// mutex is not recursive.
std::chrono::system_clock::time_point Now() {
  std::lock_guard<std::mutex> lock(SourceMutex());
  return CurrentSource() ? CurrentSource()() : std::chrono::system_clock::now();
}

int64_t NowTicks() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
  // One second is 10,000,000 ticks, so 1.5 seconds after the epoch gives 15,000,000.
  return std::chrono::duration_cast<Ticks>(Now().time_since_epoch()).count();
}
}  // namespace OrvClock

namespace {
// snprintf ignores surplus arguments, so formats with one to six numbers can share this helper.
// Text beyond 63 characters is cut off.
std::string Format(const char* format, int a, int b = 0, int c = 0, int d = 0, int e = 0, int f = 0) {
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), format, a, b, c, d, e, f);
  return buffer;
}
}  // namespace

OrvDateTime OrvDateTime::FromTime(std::time_t time, bool utc) {
  std::tm parts{};
  if (utc)
    gmtime_r(&time, &parts);
  else
    localtime_r(&time, &parts);
  OrvDateTime date;
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  date.year = parts.tm_year + 1900;
  date.month = parts.tm_mon + 1;
  date.day = parts.tm_mday;
  date.hour = parts.tm_hour;
  date.minute = parts.tm_min;
  date.second = parts.tm_sec;
  return date;
}

OrvDateTime OrvDateTime::Now(bool utc) {
  return FromTime(std::chrono::system_clock::to_time_t(OrvClock::Now()), utc);
}

std::string OrvDateTime::YearText(const OrvDateTime& date) { return Format("%04d", date.year); }
std::string OrvDateTime::DayText(const OrvDateTime& date) { return Format("%02d", date.day); }
std::string OrvDateTime::MonthTextId(const OrvDateTime& date) { return Format("month_%02d", date.month); }
std::string OrvDateTime::MonthText(const OrvDateTime& date) {
  return Vyr::Root::Get()->GetStringTable().GetString(MonthTextId(date));
}
std::string OrvDateTime::SortKey(const OrvDateTime& date) {
  // 5 March 2024, 07:08:09 gives "20240305070809"; the zero padding keeps text order equal to time
  // order for four-digit years.
  return Format("%04d%02d%02d%02d%02d%02d", date.year, date.month, date.day, date.hour, date.minute, date.second);
}
std::string OrvDateTime::DateText(const OrvDateTime& date) {
  return Format("%02d.%02d.%04d", date.day, date.month, date.year);
}
