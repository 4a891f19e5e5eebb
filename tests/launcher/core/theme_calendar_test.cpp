/*
 * Checks the date rules that choose a launcher theme: the Easter calculation, the calendar built
 * for a year, the themes of a given day, and the pick of one of them by number. The first tests
 * pass their dates in directly. The last one replaces the clock instead, because PickTheme reads
 * today's date itself and keeps the list it found.
 */
#include "launcher/core/theme_calendar.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace LauncherTest {
namespace {

// The time is the last minute of the day, so a theme has to hold for the whole day and not just at
// midnight, where the calendar's keys stand.
OrvDateTime Day(int y, int m, int d) {
  OrvDateTime date;
  date.year = y;
  date.month = m;
  date.day = d;
  date.hour = 23;
  date.minute = 59;
  return date;
}

TEST(ThemeCalendarTest, EasterSundays) {
  struct Case {
    int year, month, day;
  };
  // Includes both ends of the possible range, March 22 (1818, 2285) and April 25 (2038).
  const Case cases[] = {{2024, 3, 31}, {2025, 4, 20}, {2026, 4, 5},  {2019, 4, 21}, {2000, 4, 23},
                        {2008, 3, 23}, {2038, 4, 25}, {1818, 3, 22}, {2285, 3, 22}, {2100, 3, 28}};
  for (const Case& c : cases) EXPECT_EQ(OrvThemeCalendar::EasterSunday(c.year), std::make_pair(c.month, c.day)) << c.year;
}

TEST(ThemeCalendarTest, CalendarHoldsEveryEntry) {
  OrvThemeCalendar::Calendar calendar = OrvThemeCalendar::BuildCalendar(2025);
  // An exact total, so adding a theme or lengthening a run changes this number too.
  EXPECT_EQ(calendar.size(), 204u);
  EXPECT_EQ(calendar.front(), std::make_pair(std::string("20250101000000"), std::string("newyear")));
  // The 2024 Hanukkah run crosses into 2025 and ends on January 2.
  auto hanukkah = std::count(calendar.begin(), calendar.end(),
                             std::make_pair(std::string("20250102000000"), std::string("hanukkah")));
  EXPECT_EQ(hanukkah, 1);
}

TEST(ThemeCalendarTest, ThemesForATableOfDates) {
  using Themes = std::vector<std::string>;
  struct Case {
    OrvDateTime date;
    Themes themes;
  };
  // The vectors are compared in order, and PickFrom indexes into that order. January 1 of 2025 and
  // 2028 also carry a Hanukkah run begun the December before.
  const Case cases[] = {
      {Day(2031, 12, 20), {"winter_holiday"}},
      {Day(2024, 12, 25), {"christmas", "hanukkah"}},
      {Day(2026, 1, 1), {"newyear", "kwanzaa"}},
      {Day(2025, 1, 1), {"newyear", "kwanzaa", "hanukkah"}},
      {Day(2028, 1, 1), {"newyear", "kwanzaa", "hanukkah"}},
      {Day(2026, 4, 5), {"easter", "passover"}},
      {Day(2031, 4, 13), {"easter"}},
      {Day(2026, 4, 12), {}},
      {Day(2025, 10, 31), {"halloween", "halloween2"}},
      {Day(2025, 11, 1), {"halloween", "halloween2"}},
      {Day(2025, 12, 21), {"winter_holiday", "solstice_winter", "hanukkah"}},
      {Day(2025, 12, 26), {"christmas", "kwanzaa"}},
      {Day(2025, 6, 21), {"solstice_summer"}},
      {Day(2025, 5, 4), {"4thmay"}},
      {Day(2025, 2, 14), {"valentines"}},
      {Day(2029, 3, 30), {"passover"}},
      {Day(2025, 7, 15), {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OrvThemeCalendar::GetThemesFor(c.date), c.themes) << OrvDateTime::SortKey(c.date);
}

TEST(ThemeCalendarTest, PicksSkipWinterHoliday) {
  using Themes = std::vector<std::string>;
  // winter_holiday is dropped before the number is applied, so a list holding nothing else gives
  // an empty name, as an empty list does.
  EXPECT_EQ(OrvThemeCalendar::PickFrom({"winter_holiday"}, 7), "");
  EXPECT_EQ(OrvThemeCalendar::PickFrom({}, 7), "");
  Themes halloween = {"halloween", "halloween2"};
  EXPECT_EQ(OrvThemeCalendar::PickFrom(halloween, 0), "halloween");
  EXPECT_EQ(OrvThemeCalendar::PickFrom(halloween, 1), "halloween2");
  // The number wraps around the list: 4294967295 % 2 = 1, the second entry.
  EXPECT_EQ(OrvThemeCalendar::PickFrom(halloween, 4294967295u), "halloween2");
  Themes solstice = {"winter_holiday", "kwanzaa", "solstice_winter", "hanukkah"};
  EXPECT_EQ(OrvThemeCalendar::PickFrom(solstice, 0), "kwanzaa");
  // Three candidates remain without winter_holiday: 4 % 3 = 1 gives solstice_winter, 5 % 3 = 2
  // gives hanukkah.
  EXPECT_EQ(OrvThemeCalendar::PickFrom(solstice, 4), "solstice_winter");
  EXPECT_EQ(OrvThemeCalendar::PickFrom(solstice, 5), "hanukkah");
}

TEST(ThemeCalendarTest, TodaysThemesAreTakenOncePerRun) {
  // 2025-10-31 12:00 UTC, then a week later: the first day's list stays.
  OrvClock::SetSource([] { return std::chrono::system_clock::from_time_t(1761912000); });
  // This has to be the first PickTheme call of the process, since the list taken here is the one
  // kept.
  std::string first = OrvThemeCalendar::PickTheme(0);
  OrvClock::SetSource([] { return std::chrono::system_clock::from_time_t(1761912000 + 7 * 86400); });
  std::string second = OrvThemeCalendar::PickTheme(1);
  OrvClock::SetSource(nullptr);
  EXPECT_EQ(first, "halloween");
  EXPECT_EQ(second, "halloween2");
}

}  // namespace
}  // namespace LauncherTest
