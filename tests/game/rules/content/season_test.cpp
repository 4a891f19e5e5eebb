// The season of a cosmetic on a stepped local clock, for each of the three cosmetic kinds, and the
// clamping of the dates set through the properties.
#include <gtest/gtest.h>

#include <ctime>

#include "game/rules/content/character_look.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/voiceline_class.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/hero_test_support.h"

namespace ContentTest {
namespace {

using Vyr::StrongRef;

// Replaces the local clock with one the tests set by hand, so season checks don't depend on the
// day they are run.
class SeasonTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // The lambda reads the member on each call, so a later At() takes effect without installing
    // the source again.
    Vyr::Root::SetLocalTimeSource([this] { return now; });
  }
  void At(int month, int day, int hour = 12, int minute = 0, int second = 0) {
    now = std::tm{};
    // std::tm counts years from 1900 and months from 0, so this is 2026 and month 3 is stored as
    // 2.
    now.tm_year = 126;
    now.tm_mon = month - 1;
    now.tm_mday = day;
    now.tm_hour = hour;
    now.tm_min = minute;
    now.tm_sec = second;
  }
  // A template because the three cosmetic kinds are set through the same field names. It writes
  // the fields directly, so no property clamps the values and out-of-range dates can be planted.
  template <class Cosmetic>
  static void SetSeason(Cosmetic& c, uint8_t startMonth, uint8_t startDay, uint8_t endMonth, uint8_t endDay) {
    c.seasonStartMonth = startMonth;
    c.seasonStartDay = startDay;
    c.seasonEndMonth = endMonth;
    c.seasonEndDay = endDay;
  }
  // Zeroed until At() is called, which leaves day 0 of the month; a test that asks for the season
  // must set the time first.
  std::tm now{};
};

struct Moment {
  int month, day, hour, minute, second;
  bool inSeason;
};

TEST_F(SeasonTest, WindowsAreInSeasonFromTheFirstDaysStartToTheLastDaysEndWithoutWrapping) {
  StrongRef<DskCharacterLook> look(new DskCharacterLook("look"));
  StrongRef<DskEmoticonClass> emote(new DskEmoticonClass("emo"));
  StrongRef<DskVoicelineClass> voice(new DskVoicelineClass("greet"));
  struct Window {
    uint8_t season[4];
    std::vector<Moment> moments;
  };
  // Each season is start month, start day, end month, end day. The one-day window 3/5 to 3/5
  // covers 00:00:00 to 23:59:59 of that day, and 2/5 shows that a matching day number in another
  // month isn't enough. In 3/10 to 4/2, 31 March is inside although 31 is greater than the end day
  // 2, so the month has to be compared before the day.
  const Window windows[] = {
      // 1 December to 31 January runs over the new year: never.
      {{12, 1, 1, 31}, {{12, 1, 0, 0, 0, false}, {12, 24, 12, 0, 0, false}, {1, 15, 12, 0, 0, false}}},
      // The defaults, 2 January to 1 January: never.
      {{1, 2, 1, 1}, {{1, 1, 12, 0, 0, false}, {1, 2, 0, 0, 0, false}, {7, 1, 12, 0, 0, false}}},
      {{3, 5, 3, 5},
       {{3, 4, 23, 59, 59, false},
        {3, 5, 0, 0, 0, true},
        {3, 5, 12, 30, 0, true},
        {3, 5, 23, 59, 59, true},
        {3, 6, 0, 0, 0, false},
        {2, 5, 12, 0, 0, false}}},
      {{3, 10, 4, 2}, {{3, 31, 12, 0, 0, true}, {4, 2, 23, 0, 0, true}, {4, 3, 0, 0, 0, false}}},
  };
  for (const Window& w : windows) {
    // The same three objects serve every window; all four fields are overwritten, so nothing
    // carries over from the previous one.
    SetSeason(*look, w.season[0], w.season[1], w.season[2], w.season[3]);
    SetSeason(*emote, w.season[0], w.season[1], w.season[2], w.season[3]);
    SetSeason(*voice, w.season[0], w.season[1], w.season[2], w.season[3]);
    for (const Moment& m : w.moments) {
      SCOPED_TRACE(std::to_string(w.season[0]) + "/" + std::to_string(w.season[1]) + " at " + std::to_string(m.month) +
                   "/" + std::to_string(m.day) + " " + std::to_string(m.hour) + ":" + std::to_string(m.minute) + ":" +
                   std::to_string(m.second));
      At(m.month, m.day, m.hour, m.minute, m.second);
      EXPECT_EQ(look->IsInSeason(), m.inSeason);
      EXPECT_EQ(emote->IsInSeason(), m.inSeason);
      EXPECT_EQ(voice->IsInSeason(), m.inSeason);
      // The computed property has to agree with the method, as the text "1" or "0".
      EXPECT_EQ(PropertyOf(look.Get(), "Is In Season")->GetText(look.Get()), m.inSeason ? "1" : "0");
    }
  }
  // Fresh cosmetics carry the defaults.
  StrongRef<DskCharacterLook> fresh(new DskCharacterLook("fresh"));
  // Widening the byte fields to int makes a failed comparison print numbers instead of characters.
  EXPECT_EQ(std::vector<int>({fresh->seasonStartMonth, fresh->seasonStartDay, fresh->seasonEndMonth, fresh->seasonEndDay}),
            (std::vector<int>{1, 2, 1, 1}));
}

TEST_F(SeasonTest, SettingADatePropertyClampsAllFourDates) {
  StrongRef<DskCharacterLook> look(new DskCharacterLook("look"));
  Vyr::ValueProperty* startDay = PropertyOf(look.Get(), "Season Start: Day");
  Vyr::ValueProperty* endMonth = PropertyOf(look.Get(), "Season End: Month");
  // Day 0 is raised to 1 and, below, month 13 is lowered to 12; SetText still returns true for a
  // value it had to clamp.
  EXPECT_TRUE(startDay->SetText(look.Get(), "0"));
  EXPECT_EQ(look->seasonStartDay, 1);
  EXPECT_TRUE(endMonth->SetText(look.Get(), "13"));
  EXPECT_EQ(look->seasonEndMonth, 12);
  // Dates read or set directly stay as they are until a property is set.
  SetSeason(*look, 0, 40, 200, 0);
  EXPECT_EQ(look->seasonStartDay, 40);
  // Only the start month is set here, yet all four fields change: month 0 becomes 1, day 40
  // becomes 31, month 200 becomes 12 and day 0 becomes 1.
  PropertyOf(look.Get(), "Season Start: Month")->SetText(look.Get(), "0");
  EXPECT_EQ(std::vector<int>({look->seasonStartMonth, look->seasonStartDay, look->seasonEndMonth, look->seasonEndDay}),
            (std::vector<int>{1, 31, 12, 1}));
  // The month properties carry the flag 128, the days none, and the computed one is read-only.
  EXPECT_EQ(PropertyOf(look.Get(), "Season Start: Month")->GetFlags(), 128u);
  EXPECT_EQ(endMonth->GetFlags(), 128u);
  EXPECT_EQ(startDay->GetFlags(), 0u);
  EXPECT_TRUE(PropertyOf(look.Get(), "Is In Season")->IsReadOnly());
  // The other cosmetics clamp the same way.
  StrongRef<DskEmoticonClass> emote(new DskEmoticonClass("emo"));
  PropertyOf(emote.Get(), "Season End: Day")->SetText(emote.Get(), "99");
  EXPECT_EQ(emote->seasonEndDay, 31);
}

}  // namespace
}  // namespace ContentTest
