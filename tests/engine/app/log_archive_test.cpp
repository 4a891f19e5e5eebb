// One log per run: the previous log moves into "logs" under its time, strays go, ten archives stay.
#include <algorithm>
#include <set>

#include "tests/engine/app/app_shell_fixture.h"

namespace AppShellTest {
namespace {

class LogArchiveTest : public AppShellTest {
 protected:
  // Returns bare file names in a set, so comparisons do not depend on directory order. A missing
  // folder gives an empty set, because directory_iterator would throw on it.
  std::set<std::string> Archives() const {
    std::set<std::string> names;
    if (!fs::exists(dir / "logs")) return names;
    for (const auto& entry : fs::directory_iterator(dir / "logs")) names.insert(entry.path().filename().string());
    return names;
  }
  void Archive(int64_t now) {
    // A fixed clock makes the archive's name predictable: now = 50 gives game_log_50.txt.
    Vyr::SetLogArchiveClock([now] { return now; });
    Vyr::ArchiveLogs(dir.string(), "game_log.txt", "logs", ".txt");
  }
};

TEST_F(LogArchiveTest, FirstStartMakesTheFolderAndArchivesNothing) {
  Archive(1700000000);
  EXPECT_TRUE(fs::is_directory(dir / "logs"));
  EXPECT_TRUE(Archives().empty());
  EXPECT_TRUE(Vyr::PreviousLogPath.empty());
}

TEST_F(LogArchiveTest, PreviousLogMovesUnderItsTimeAndStraysGo) {
  Write("game_log.txt", "run 1\n");
  Write("logs/notes.doc", "x");
  Write("logs/other_log_5.txt", "no prefix");
  Write("logs/game_log_5.txt", "older");
  Archive(1700000000);
  // A wrong extension and a wrong prefix both lead to removal; an older archive of the right shape
  // stays.
  EXPECT_EQ(Archives(), (std::set<std::string>{"game_log_1700000000.txt", "game_log_5.txt"}));
  EXPECT_EQ(Read("logs/game_log_1700000000.txt"), "run 1\n");
  EXPECT_FALSE(fs::exists(dir / "game_log.txt"));
  EXPECT_NE(Vyr::PreviousLogPath.find("game_log_1700000000.txt"), std::string::npos);
}

TEST_F(LogArchiveTest, TwelveArchivesAndANewOneLeaveTheTenNewest) {
  for (int i = 1; i <= 12; ++i) Write("logs/game_log_" + std::to_string(1000 + i) + ".txt", "");
  Write("game_log.txt", "last");
  Archive(2000);
  std::set<std::string> expected = {"game_log_2000.txt"};
  // Twelve old archives plus the new one make 13, so the three oldest, 1001 to 1003, go.
  for (int i = 4; i <= 12; ++i) expected.insert("game_log_" + std::to_string(1000 + i) + ".txt");
  EXPECT_EQ(Archives(), expected);
}

TEST_F(LogArchiveTest, ArchivesPastTheYear2038StillSortByTime) {
  // Seconds beyond the 32-bit range; the newest must stay.
  for (int64_t i = 0; i < 11; ++i) Write("logs/game_log_" + std::to_string(2147483640 + i) + ".txt", "");
  Write("game_log.txt", "");
  Archive(4102444800);
  std::set<std::string> names = Archives();
  // The old names run from 2147483640 to 2147483650 and cross the 32-bit limit of 2147483647. With
  // the new archive there are twelve, so the two lowest go. Held in 32 bits, numbers past the
  // limit would turn negative and be dropped first.
  EXPECT_EQ(names.size(), 10u);
  EXPECT_TRUE(names.count("game_log_4102444800.txt"));
  EXPECT_TRUE(names.count("game_log_2147483650.txt"));
  EXPECT_FALSE(names.count("game_log_2147483641.txt"));
}

TEST_F(LogArchiveTest, ArchivesWithUnreadableNumbersAreDroppedFirst) {
  for (int i = 1; i <= 10; ++i) Write("logs/game_log_" + std::to_string(i) + ".txt", "");
  Write("logs/game_log_x.txt", "");
  Write("logs/game_log_.txt", "");
  Write("game_log.txt", "");
  Archive(50);
  std::set<std::string> names = Archives();
  EXPECT_EQ(names.size(), 10u);
  // Thirteen files compete for ten places. Unreadable numbers rank below real times, so these two
  // go and game_log_1.txt is the third.
  EXPECT_FALSE(names.count("game_log_x.txt"));
  EXPECT_FALSE(names.count("game_log_.txt"));
  EXPECT_FALSE(names.count("game_log_1.txt"));
  EXPECT_TRUE(names.count("game_log_50.txt"));
}

TEST_F(LogArchiveTest, TwoStartsInOneSecondReplaceTheArchive) {
  Write("game_log.txt", "first");
  Archive(1700000000);
  Write("game_log.txt", "second");
  Archive(1700000000);
  // Both runs produce the same name, so the later move replaces the file and the first run's text
  // is gone.
  EXPECT_EQ(Archives(), std::set<std::string>{"game_log_1700000000.txt"});
  EXPECT_EQ(Read("logs/game_log_1700000000.txt"), "second");
}

TEST(LogArchiveNumber, ReadsTheNumberBetweenPrefixAndExtension) {
  struct Case {
    const char* path;
    // -1 means that prefix, extension or digits are missing, -2 that the text between them is not
    // wholly a number. A written -5 comes back as it is, so a negative result alone does not prove
    // a bad name. The last prefix counts: game_log_game_log_7.txt gives 7.
    int64_t expected;
  };
  const Case cases[] = {
      {"C:\\logs\\game_log_123.txt", 123},
      {"/x/logs/game_log_1700000000.txt", 1700000000},
      {"logs\\game_log_-5.txt", -5},
      {"logs\\game_log_4102444800.txt", 4102444800},
      {"logs\\game_log_.txt", -1},
      {"logs\\game_log_12.log", -1},
      {"logs\\other_12.txt", -1},
      {"logs\\game_log_12a.txt", -2},
      {"logs\\game_log_ 12.txt", -2},
      {"game_log_game_log_7.txt", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(Vyr::ParseLogArchiveNumber(c.path, "game_log_", ".txt"), c.expected) << c.path;
}

}  // namespace
}  // namespace AppShellTest
