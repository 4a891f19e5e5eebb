/*
 * Turns a date into the themes it calls for and picks one by a random number. A year's calendar is
 * a flat list of day keys and themes; a lookup builds it afresh, scans it for the date's key and
 * keeps the matches in order. Today's list alone is kept: the first pick fills it, and later picks
 * differ just by their random number.
 */
#include "launcher/core/theme_calendar.h"

#include <algorithm>
#include <mutex>

#include "engine/storage/random_engine.h"


namespace OrvThemeCalendar {

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, since it indexes the table directly.
int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The time fields keep their defaults, so a date at whatever hour gives the same key as the
// calendar's entry.
std::string DayKey(int year, int month, int day) {
  OrvDateTime date;
  date.year = year;
  date.month = month;
  date.day = day;
  return OrvDateTime::SortKey(date);
}

// Nine consecutive days from the given one, running on into the next year.
void AddRun(Calendar& calendar, int year, int month, int day, const char* theme) {
  for (int i = 0; i < 9; ++i) {
    calendar.emplace_back(DayKey(year, month, day), theme);
    // A run from 25 December 2024 has seven days in December, then rolls over to 1 and 2 January
    // 2025.
    if (++day > DaysInMonth(year, month)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
}

struct FixedYear {
  int year;
  int passoverMonth, passoverDay;
  int hanukkahMonth, hanukkahDay;
};
constexpr FixedYear kFixedYears[] = {
    {2022, 4, 15, 12, 18}, {2023, 4, 5, 12, 7},  {2024, 4, 22, 12, 25}, {2025, 4, 12, 12, 14}, {2026, 4, 1, 12, 4},
    {2027, 4, 21, 12, 24}, {2028, 4, 10, 12, 12}, {2029, 3, 30, 12, 1},  {2030, 4, 17, 12, 20},
};

}  // namespace

// The divisions must truncate. For 2024, g = 10, i = 4, j = 1 and l = 3 give 31 March; for 2025, l
// = 23 gives 20 April.
std::pair<int, int> EasterSunday(int y) {
  int c = y / 100;
  int g = y % 19;
  int k = (c - 17) / 25;
  int i = (c - c / 4 - (c - k) / 3 + 19 * g + 15) % 30;
  i = i - (i / 28) * (1 - (i / 28) * (29 / (i + 1)) * ((21 - g) / 11));
  int j = (y + y / 4 + i + 2 - c + c / 4) % 7;
  int l = i - j;
  int month = 3 + (l + 40) / 44;
  int day = l + 28 - 31 * (month / 4);
  return {month, day};
}

Calendar BuildCalendar(int y) {
  Calendar calendar;
  auto add = [&](int month, int day, const char* theme) { calendar.emplace_back(DayKey(y, month, day), theme); };
  add(1, 1, "newyear");
  for (int d = 19; d <= 24; ++d) add(12, d, "winter_holiday");
  for (int d = 25; d <= 26; ++d) add(12, d, "christmas");
  for (int d = 27; d <= 31; ++d) add(12, d, "winter_holiday");
  // Day 32 stands for 1 November.
  for (int d = 25; d <= 32; ++d) {
    int month = d <= 31 ? 10 : 11;
    int day = d <= 31 ? d : 1;
    add(month, day, "halloween");
    add(month, day, "halloween2");
  }
  add(2, 14, "valentines");
  add(5, 4, "4thmay");
  for (int d = 26; d <= 31; ++d) add(12, d, "kwanzaa");
  add(1, 1, "kwanzaa");
  add(12, 21, "solstice_winter");
  add(6, 21, "solstice_summer");
  auto [easterMonth, easterDay] = EasterSunday(y);
  add(easterMonth, easterDay, "easter");
  // The runs of all the fixed years go in whatever `y` is, so the calendar of 2025 also holds the
  // January days of the run begun in December 2024.
  for (const FixedYear& f : kFixedYears) AddRun(calendar, f.year, f.passoverMonth, f.passoverDay, "passover");
  for (const FixedYear& f : kFixedYears) AddRun(calendar, f.year, f.hanukkahMonth, f.hanukkahDay, "hanukkah");
  return calendar;
}

std::vector<std::string> GetThemesFor(const OrvDateTime& date) {
  std::string key = DayKey(date.year, date.month, date.day);
  std::vector<std::string> themes;
  for (const auto& [entryKey, theme] : BuildCalendar(date.year))
    if (entryKey == key) themes.push_back(theme);
  return themes;
}

std::vector<std::string> GetTodaysThemes() { return GetThemesFor(OrvDateTime::Now(false)); }

std::string PickFrom(const std::vector<std::string>& themes, uint32_t random) {
  std::vector<std::string> candidates;
  // On 21 December 2025 this leaves "solstice_winter" and "hanukkah"; a random 5 gives 5 % 2 = 1,
  // so "hanukkah".
  std::copy_if(themes.begin(), themes.end(), std::back_inserter(candidates),
               [](const std::string& theme) { return theme != "winter_holiday"; });
  if (candidates.empty()) return std::string();
  return candidates[random % candidates.size()];
}

std::string PickTheme(uint32_t random) {
  // Kept for the whole run: a start just before midnight keeps that day's theme.
  static std::once_flag once;
  static std::vector<std::string> today;
  std::call_once(once, [] { today = GetTodaysThemes(); });
  return PickFrom(today, random);
}

std::string PickTheme() { return PickTheme(Vyr::SharedRandomEngine().Next()); }

}  // namespace OrvThemeCalendar
