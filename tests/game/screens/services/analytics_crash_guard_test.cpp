// The analytics crash guard: a crash of the previous launch with an analytics log that never got a
// complete first line switches analytics off.
#include "game/screens/services/analytics_crash_guard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace {

class AnalyticsCrashGuardTest : public VyrTest::FreshRootTest {};

TEST_F(AnalyticsCrashGuardTest, TheLogDecidesOnlyAfterACrash) {
  const std::filesystem::path dir = VyrTest::MakeScratchFolder("game_services");
  const std::string path = (dir / "game_analytics.log").string();
  struct Case {
    const char* label;
    const char* crash;
    const char* log;  // null: no file
    bool disable;
  };
  // The fifth and sixth rows differ by the line feed alone: "Created" still disables analytics,
  // "Created\n" does not. The text of the line is the same in both.
  const Case cases[] = {
      {"no crash record", "0", nullptr, false},
      {"no crash text at all", "", nullptr, false},
      {"a crash and no log", "1.0.3", nullptr, true},
      {"a crash and an empty log", "1.0.3", "", true},
      {"a first line without its end", "1.0.3", "Created", true},
      {"one complete line", "1.0.3", "Created\n", false},
      {"two lines", "00", "Created\nStartSession\n", false},
      {"an unreadable version counts as a crash", "Unknown", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The rows share one path, so a file left by an earlier row has to go before a null row can
    // mean "no file". Removing a path that does not exist is no error.
    std::filesystem::remove(path);
    // An empty text that is not null still creates the file. The temporary stream closes at the
    // end of this statement, so the guard reads finished contents.
    if (c.log) std::ofstream(path, std::ios::binary) << c.log;
    EXPECT_EQ(ShouldDisableAnalytics(c.crash, path), c.disable);
    EXPECT_EQ(std::filesystem::exists(path), c.log != nullptr) << "the guard creates no file";
  }
}

}  // namespace
