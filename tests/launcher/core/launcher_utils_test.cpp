/*
 * Checks the launcher's helpers: date texts, colour markup, splitting, tracking tags, web
 * addresses, message boxes, game codes and deliberate crashes. The clock, program starter, overlay
 * browser and message box handler are replaced by stubs, so the tests open no page and wait for no
 * user. Those stubs are process-wide and are removed after use, in TearDown or right after the
 * call. Crash kinds that end the process run in death tests, which put them in a child process.
 */
#include "launcher/core/launcher_utils.h"

#include <sys/resource.h>

#include <cfenv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/storage/root.h"
#include "launcher/core/date_time.h"
#include "launcher/core/game_info.h"
#include "platform/win32/message_box.h"
#include "platform/win32/open_url.h"
#include "tests/support/fresh_root.h"

namespace LauncherTest {
namespace {

using UtilsTest = VyrTest::FreshRootTest;

// Leaving out the time gives midnight, which the year-change comparison below relies on.
OrvDateTime Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  OrvDateTime date;
  date.year = y;
  date.month = mo;
  date.day = d;
  date.hour = h;
  date.minute = mi;
  date.second = s;
  return date;
}

TEST_F(UtilsTest, DateTexts) {
  // Single digits throughout, so a missing leading zero would show in the texts.
  OrvDateTime date = Date(2025, 3, 2, 3, 4, 5);
  EXPECT_EQ(OrvDateTime::YearText(date), "2025");
  EXPECT_EQ(OrvDateTime::DayText(date), "02");
  EXPECT_EQ(OrvDateTime::DateText(date), "02.03.2025");
  // Fields run from year to second at fixed width, so comparing keys as text orders them by time.
  // Across New Year, 20241231235959 sorts before 20250101000000.
  EXPECT_EQ(OrvDateTime::SortKey(date), "20250302030405");
  EXPECT_LT(OrvDateTime::SortKey(Date(2025, 1, 2, 3, 4, 5)), OrvDateTime::SortKey(Date(2025, 1, 2, 3, 4, 6)));
  EXPECT_LT(OrvDateTime::SortKey(Date(2024, 12, 31, 23, 59, 59)), OrvDateTime::SortKey(Date(2025, 1, 1)));
  EXPECT_EQ(OrvDateTime::MonthTextId(date), "month_03");
  // The month name is looked up by the id above. No such string is loaded here, so the fallback
  // text names the id.
  EXPECT_EQ(OrvDateTime::MonthText(date), "String not found:month_03");
}

TEST_F(UtilsTest, NowBreaksTheInjectedClockDown) {
  OrvClock::SetSource([] { return std::chrono::system_clock::from_time_t(1735787045); });  // 2025-01-02 03:04:05 UTC
  OrvDateTime now = OrvDateTime::Now(true);
  // The source is removed before the check, so a failure cannot leave the frozen clock to later
  // tests.
  OrvClock::SetSource(nullptr);
  EXPECT_EQ(OrvDateTime::SortKey(now), "20250102030405");
}

TEST_F(UtilsTest, ColorMarkupIgnoresAlphaAndKeepsLeadingZeros) {
  // The top byte 7F is the alpha and is dropped; the other three bytes keep two digits each,
  // giving 0A0B0C.
  EXPECT_EQ(OrvUtils::ColorToMarkup("hi", Vyr::Color(0x7F0A0B0C)), "\\^0A0B0Chi\\^^");
  EXPECT_EQ(OrvUtils::ColorToMarkup("", Vyr::Color(0xFFFFEEDD)), "\\^FFEEDD\\^^");
}

TEST_F(UtilsTest, SplittingKeepsEmptyParts) {
  struct Case {
    const char* text;
    std::vector<std::string> parts;
  };
  // The number of parts is the number of commas plus one: two commas in the first row give three
  // parts, and empty text still gives one empty part.
  const Case cases[] = {
      {"a,b,", {"a", "b", ""}}, {",a", {"", "a"}}, {"a", {"a"}}, {"", {""}}, {"a,,b", {"a", "", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(OrvUtils::SplitString(c.text, ','), c.parts) << c.text;
  // The set merges the repeated b but keeps an empty part, just as the list does.
  EXPECT_EQ(OrvUtils::SplitToSet("b,a,b"), (std::set<std::string>{"a", "b"}));
  EXPECT_EQ(OrvUtils::SplitToSet("a,"), (std::set<std::string>{"", "a"}));
  EXPECT_EQ(OrvUtils::SplitToSet(""), (std::set<std::string>{""}));
}

TEST_F(UtilsTest, FindsTheLobbyArgumentExactly) {
  std::vector<std::string> args = {"game", "+Connect_lobby", "+connect_lobby", "123", "+connect_lobby"};
  // The entry at 1 differs by one capital and is passed over; of the two exact matches, at 2 and
  // 4, the first is returned.
  EXPECT_EQ(OrvStartup::FindConnectLobbyArg(args) - args.cbegin(), 2);
  std::vector<std::string> none = {"game", "connect_lobby"};
  EXPECT_EQ(OrvStartup::FindConnectLobbyArg(none), none.cend());
}

TEST_F(UtilsTest, TrackingTags) {
  EXPECT_EQ(OrvUtils::AddTrackingTags({}, "https://a.test/x"), "https://a.test/x");
  // The three numbers stand for source, campaign and medium, and a zero leaves its tag out. With
  // all three zero the address comes back unchanged.
  EXPECT_EQ(OrvUtils::AddTrackingTags({2, 1, 3}, "https://a.test/x"),
            "https://a.test/x?utm_source=Duskvane&utm_campaign=Launcher&utm_medium=DuskvaneMenu");
  // The address already has a query, so the tags continue it with an ampersand.
  EXPECT_EQ(OrvUtils::AddTrackingTags({1, 2, 1}, "https://a.test/x?p=1"),
            "https://a.test/x?p=1&utm_source=Emberwold&utm_campaign=InGame&utm_medium=Pedestal");
  EXPECT_EQ(OrvUtils::AddTrackingTags({0, 2, 0}, "https://a.test/x"), "https://a.test/x&utm_campaign=InGame");
}

class OpenUrlTest : public UtilsTest {
 protected:
  void SetUp() override {
    UtilsTest::SetUp();
    // Records the argument list instead of starting anything, and reports success.
    Win32::SetProgramStarter([this](const std::vector<std::string>& argv) {
      started.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    Win32::SetProgramStarter(nullptr);
    OrvUtils::SetOverlayBrowser(nullptr);
    UtilsTest::TearDown();
  }
  std::vector<std::vector<std::string>> started;
};

TEST_F(OpenUrlTest, OnlyWebAddressesReachTheOpenerAsOneArgument) {
  // The scheme may be in capitals. Characters special to a shell pass through unchanged, because
  // the address travels as a single argument.
  const std::string accepted[] = {"https://example.test/a?b=c&d=e", "HTTP://example.test", "http://h/$(id);x"};
  for (const std::string& url : accepted) {
    started.clear();
    EXPECT_TRUE(Win32::OpenURL(url)) << url;
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", url}})) << url;
  }
  // Covers other schemes, a missing host, blanks, a line break, empty text, and a leading dash
  // that a program could take for an option.
  const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "-http://x", "https://",
                           "http:///path", "https://a b", "https://a\nb", "ftp://x", "", "mailto:a@b"};
  started.clear();
  for (const char* url : refused) EXPECT_FALSE(Win32::OpenURL(url)) << url;
  EXPECT_TRUE(started.empty());
}

TEST_F(OpenUrlTest, TheOverlayIsPreferredWhenItShowsThePage) {
  std::vector<std::string> overlay;
  bool overlayWorks = true;
  OrvUtils::SetOverlayBrowser([&](const std::string& url) {
    overlay.push_back(url);
    return overlayWorks;
  });
  OrvUtils::OpenURL({2, 0, 0}, "https://a.test");
  EXPECT_EQ(overlay, std::vector<std::string>{"https://a.test?utm_source=Duskvane"});
  EXPECT_TRUE(started.empty());
  // When the overlay reports that it could not show the page, the address goes to the system
  // opener instead. Index 1 is the address, following the program name.
  overlayWorks = false;
  OrvUtils::OpenURL({}, "https://b.test");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0][1], "https://b.test");
}

TEST_F(UtilsTest, GameTables) {
  EXPECT_EQ(OrvGameInfo::GetGameName(2), "dsk");
  for (int id = 1; id <= 8; ++id) {
    EXPECT_FALSE(OrvGameInfo::GetGameName(id).empty()) << id;
    EXPECT_FALSE(OrvGameInfo::GameStringFiles().at(id).empty()) << id;
  }
  EXPECT_EQ(OrvGameInfo::GameCodes().size(), 8u);
  EXPECT_EQ(OrvGameInfo::GameStringFiles().at(2),
            (std::vector<std::string>{"emw_dsk_main.utf8", "dev_emw_dsk_main.utf8"}));
  // The valid ids run from 1 to 8, so 0 and 9 are the nearest misses. A wrong id gives an empty
  // name and a log entry rather than an exception.
  for (int id : {0, 9, -1}) {
    log->Clear();
    EXPECT_EQ(OrvGameInfo::GetGameName(id), "");
    EXPECT_TRUE(log->Contains("wrong game id: " + std::to_string(id)));
  }
  EXPECT_FALSE(OrvGameInfo::SetGameCode(9, "x"));
  // The code table is shared by the whole process, so the old code is kept and put back for later
  // tests.
  std::string previous = OrvGameInfo::GetGameName(5);
  EXPECT_TRUE(OrvGameInfo::SetGameCode(5, "newcode"));
  EXPECT_EQ(OrvGameInfo::GetGameName(5), "newcode");
  EXPECT_TRUE(OrvGameInfo::IsGameCode("newcode"));
  EXPECT_TRUE(OrvGameInfo::SetGameCode(5, previous));
  // IsGameCode follows the current table, so the temporary code is forgotten as soon as it is
  // replaced.
  EXPECT_FALSE(OrvGameInfo::IsGameCode("newcode"));
}

}  // namespace
namespace {

class MessageBoxTest : public UtilsTest {
 protected:
  void SetUp() override {
    UtilsTest::SetUp();
    Win32::SetMessageBoxHandler([this](const Win32::MessageBoxRequest& request) {
      shown.push_back(request);
      // Read at the time of the call, so a test can change the answer between boxes.
      return answer;
    });
  }
  void TearDown() override {
    Win32::SetMessageBoxHandler(nullptr);
    UtilsTest::TearDown();
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    // Asks for the buttons of the latest request, so a box must have been shown first; back() on
    // an empty list is undefined.
    for (const Win32::MessageBoxButton& b : Win32::MessageBoxButtons(shown.back())) captions.push_back(b.caption);
    return captions;
  }
  std::vector<Win32::MessageBoxRequest> shown;
  int answer = Win32::IDOK;
};

TEST_F(MessageBoxTest, MapsButtonsIconsAndAnswers) {
  struct Case {
    int buttons, icon;
    uint32_t systemButtons, systemIcon;
  };
  // Each row pairs the launcher's numbers with the system values they must become. Button sets
  // outside the known range fall back to a lone OK, and unknown icons to no icon.
  const Case cases[] = {
      {1, 0, Win32::MB_OKCANCEL, Win32::MB_ICONINFORMATION}, {2, 1, Win32::MB_YESNO, Win32::MB_ICONWARNING},
      {3, 2, Win32::MB_YESNOCANCEL, Win32::MB_ICONERROR},    {0, 3, Win32::MB_OK, Win32::MB_ICONQUESTION},
      {9, 4, Win32::MB_OK, 0},                               {-1, -1, Win32::MB_OK, 0},
  };
  for (const Case& c : cases) {
    OrvUtils::ShowMessageBox("Title", "Text", c.buttons, c.icon);
    EXPECT_EQ(shown.back().buttons, c.systemButtons) << c.buttons;
    EXPECT_EQ(shown.back().icon, c.systemIcon) << c.icon;
    EXPECT_EQ(shown.back().title, "Title");
    EXPECT_EQ(shown.back().text, "Text");
  }
  // OK, Yes and No map to 0, 1 and 2. Cancel and anything unrecognised become 3, including the 0
  // that stands for a box that could not be shown.
  const std::pair<int, int> answers[] = {{Win32::IDOK, 0},     {Win32::IDYES, 1}, {Win32::IDNO, 2},
                                         {Win32::IDCANCEL, 3}, {0, 3},            {42, 3}};
  for (const auto& [system, mapped] : answers) {
    answer = system;
    EXPECT_EQ(OrvUtils::ShowMessageBox("t", "x", 3, 0), mapped) << system;
  }
}

TEST_F(MessageBoxTest, CaptionsApplyToTheirButtonsAndDoNotCarryOver) {
  OrvUtils::ShowMessageBox("t", "x", 2, 3, "Sure");
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Sure", "No"}));
  // The same box without captions must show the defaults again; a remembered Sure would appear
  // here.
  OrvUtils::ShowMessageBox("t", "x", 2, 3);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Yes", "No"}));
  OrvUtils::ShowMessageBox("t", "x", 3, 3, "A", "B", "C");
  EXPECT_EQ(Captions(), (std::vector<std::string>{"A", "B", "C"}));
  // The caption slots belong to OK or Yes, No, and Cancel in that order. This box has no No
  // button, so the second slot is unused and Stop lands on Cancel.
  OrvUtils::ShowMessageBox("t", "x", 1, 0, "Go", nullptr, "Stop");
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Go", "Stop"}));
}

TEST(MessageBoxHeadless, WithoutADisplayNothingIsShownAndTheAnswerIsOther) {
  // The tests run with the offscreen video driver: the box must fail at once, never block.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Asserted because, if a box could appear, the calls below would wait for someone to answer it.
  ASSERT_FALSE(Win32::CanShowMessageBox());
  Win32::MessageBoxRequest request;
  request.buttons = Win32::MB_YESNO;
  EXPECT_EQ(Win32::ShowMessageBox(request), 0);
  // The system answer 0 comes out as 3, so a caller cannot mistake a box that never appeared for a
  // Yes.
  EXPECT_EQ(OrvUtils::ShowMessageBox("t", "x", 2, 0), 3);
}

TEST_F(UtilsTest, CrashTestLogsItsKindAndIgnoresUnknownKinds) {
  // Numbers with no crash kind behind them are logged and the call returns, without the
  // announcement made for known kinds.
  OrvUtils::CrashTest(14);
  OrvUtils::CrashTest(-1);
  EXPECT_EQ(log->Count("Unknown exception type specified."), 2u);
  EXPECT_FALSE(log->Contains("Testing Exception"));
  // Kind 7 only arms the floating-point traps and returns.
  OrvUtils::CrashTest(7);
  // The mask is read first and the traps are switched off at once, since a later floating-point
  // error would otherwise kill the test process. The inexact trap is not among those armed.
  int armed = fegetexcept();
  fedisableexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(armed, FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW | FE_UNDERFLOW);
  EXPECT_TRUE(log->Contains("Testing Exception: 7"));
}

// A new handler that returns makes operator new try again, so this one ends the process. _Exit
// skips destructors and exit handlers, which might themselves need memory.
void ReportNewHandler() {
  std::fputs("new handler reached\n", stderr);
  std::_Exit(3);
}

void ExhaustMemoryInASmallAddressSpace() {
  // A small address space makes the allocations fail after a few blocks.
  rlimit limit{};
  // One gibibyte, set as both the soft and the hard limit. An unprivileged process cannot raise
  // the hard limit again, so this function belongs in a death test's child.
  limit.rlim_cur = limit.rlim_max = rlim_t(1) << 30;
  setrlimit(RLIMIT_AS, &limit);
  std::set_new_handler(&ReportNewHandler);
  OrvUtils::CrashTest(5);
}

TEST(CrashTestDeathTest, OutOfMemoryReachesTheNewHandler) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow memory does not fit the small address space";
#endif
  // In this style the child starts the test program afresh instead of continuing from a fork, so
  // threads already running in the parent do not disturb it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ExhaustMemoryInASmallAddressSpace(), ::testing::ExitedWithCode(3), "new handler reached");
}

// An exception can be caught, so this kind runs in the test process itself.
TEST_F(UtilsTest, CrashTestThrowsAnInt) { EXPECT_THROW(OrvUtils::CrashTest(13), int); }

TEST(CrashTestDeathTest, SignalledKindsEndTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The check is on the signal that ended the child; a child that exits normally, whatever its
  // code, fails it.
  EXPECT_EXIT(OrvUtils::CrashTest(11), ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EXIT(OrvUtils::CrashTest(3), ::testing::KilledBySignal(SIGABRT), "");
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers catch the write through null first and end the process their own way.
  EXPECT_DEATH(OrvUtils::CrashTest(0), "null") << "the write through null happens";
#else
  EXPECT_EXIT(OrvUtils::CrashTest(0), ::testing::KilledBySignal(SIGSEGV), "") << "the write through null happens";
#endif
}

}  // namespace
}  // namespace LauncherTest
