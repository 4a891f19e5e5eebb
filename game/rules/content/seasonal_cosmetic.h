#pragma once
// The season of a cosmetic (a look, an emoticon, a voiceline): a first and a last day within the
// year. Seasonal cosmetics are unlocked while today lies in their season.
#include <cstdint>
#include <ctime>
#include <tuple>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/root.h"

template <class Owner>
class DskSeasonalCosmeticProps {
 public:
  // Whether the local date and time lies between the first day's 00:00:00 and the last day's
  // 23:59:59 of this year. There is no wrap over the new year: an end before the start never is.
  bool IsInSeason() const {
    std::tm now = Vyr::Root::GetLocalTime();
    auto today = std::make_tuple(now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    return std::make_tuple(int(seasonStartMonth), int(seasonStartDay), 0, 0, 0) <= today &&
           today <= std::make_tuple(int(seasonEndMonth), int(seasonEndDay), 23, 59, 59);
  }

  // Months into 1..12, days into 1..31 (not checked against the month).
  void ClampDates() {
    for (uint8_t* month : {&seasonStartMonth, &seasonEndMonth}) *month = Clamp(*month, 12);
    for (uint8_t* day : {&seasonStartDay, &seasonEndDay}) *day = Clamp(*day, 31);
  }

  // The four dates, then 16 reserved bytes (written as zeros, skipped when read).
  bool SerializeSeason(Vyr::ObjectSerializator* s) {
    uint8_t start[2] = {seasonStartMonth, seasonStartDay};
    uint8_t end[2] = {seasonEndMonth, seasonEndDay};
    uint8_t reserved[16] = {};
    if (!s->SerializeBytes(start, 2) || !s->SerializeBytes(end, 2) || !s->SerializeBytes(reserved, 16)) return false;
    seasonStartMonth = start[0];
    seasonStartDay = start[1];
    seasonEndMonth = end[0];
    seasonEndDay = end[1];
    return true;
  }

  // Registers the season's properties with the owner's descriptor; setting a date clamps all four.
  static void RegisterProperties(Vyr::CppClass* cls) {
    AddDate(cls, "Season Start: Month", kMonthFlag, &DskSeasonalCosmeticProps::seasonStartMonth);
    AddDate(cls, "Season Start: Day", 0, &DskSeasonalCosmeticProps::seasonStartDay);
    AddDate(cls, "Season End: Month", kMonthFlag, &DskSeasonalCosmeticProps::seasonEndMonth);
    AddDate(cls, "Season End: Day", 0, &DskSeasonalCosmeticProps::seasonEndDay);
    cls->AddValueProperty(new Vyr::GetSetMemberProp<Owner, bool>("Is In Season", Vyr::ValueProperty::FLAG_READ_ONLY,
                                                                 [](Owner& o) { return o.IsInSeason(); }));
  }

  // The defaults put the start after the end: never in season.
  uint8_t seasonStartMonth = 1;
  uint8_t seasonStartDay = 2;
  uint8_t seasonEndMonth = 1;
  uint8_t seasonEndDay = 1;

 private:
  static constexpr uint32_t kMonthFlag = 128;

  static uint8_t Clamp(uint8_t value, uint8_t highest) {
    return value == 0 ? 1 : value > highest ? highest : value;
  }
  static void AddDate(Vyr::CppClass* cls, const char* name, uint32_t flags,
                      uint8_t DskSeasonalCosmeticProps::*member) {
    cls->AddValueProperty(new Vyr::GetSetMemberProp<Owner, uint8_t>(
        name, flags, [member](Owner& o) { return o.*member; },
        [member](Owner& o, const uint8_t& v) {
          o.*member = v;
          o.ClampDates();
        }));
  }
};
