#pragma once
// Seasonal themes by the calendar: which decorations a day calls for.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "launcher/core/date_time.h"

namespace OrvThemeCalendar {

// Entries are keyed by OrvDateTime::SortKey of the day at midnight, in the order they are built.
using Calendar = std::vector<std::pair<std::string, std::string>>;

// The calendar as built in the year `year`: the fixed dates of that year, Easter, and the runs of
// the fixed years.
Calendar BuildCalendar(int year);
// The themes listed for the day of `date`, in calendar order (the calendar of the date's year).
std::vector<std::string> GetThemesFor(const OrvDateTime& date);
// Today's themes (local time).
std::vector<std::string> GetTodaysThemes();
// Gregorian Easter Sunday of a year as (month, day).
std::pair<int, int> EasterSunday(int year);
// The pick among a day's themes: "winter_holiday" never wins; r mod n of the rest, or "".
std::string PickFrom(const std::vector<std::string>& themes, uint32_t random);
// Today's themes are taken once per process; every call picks among them with `random`, the next
// value of the shared random generator.
std::string PickTheme(uint32_t random);
// The same with the next value of the shared random generator.
std::string PickTheme();

}  // namespace OrvThemeCalendar
