// The program's entry and frame loop, run headless: the loop ends the way the system ends it, by
// the quit message or by closing the window, after a number of frames.
#include <SDL2/SDL.h>
#include <signal.h>

#include <functional>

#include "engine/storage/file_log_output.h"
#include "engine/storage/log.h"
#include "engine/storage/log_output.h"
#include "engine/storage/save_recent_log_output.h"
#include "engine/storage/std_out_log_output.h"
#include "platform/win32/clipboard.h"
#include "platform/win32/process.h"
#include "tests/engine/app/app_shell_fixture.h"

namespace AppShellTest {
namespace {

using Vyr::Root;

// Global because hooks without captures and the counter's destructor write to it. While it is
// null, notes are dropped, which covers objects released after TearDown has cleared it.
std::vector<std::string>* g_events = nullptr;
void Note(const std::string& e) {
  if (g_events) g_events->push_back(e);
}

struct Frames {
  int count = 0;
  std::vector<float> steps;
};

// Counts the frames it is updated in and runs an action at a given frame. The root's update group
// holds it; its record outlives it.
class FrameCounter : public Vyr::Object {
 public:
  FrameCounter(Frames& record, int actAt, std::function<void()> action)
      : Object("frame counter"), record_(record), actAt_(actAt), action_(std::move(action)) {}
  // The text depends on whether the window still exists, so the event list also proves the order
  // of the teardown.
  ~FrameCounter() override { Note(Vyr::GetAppWindow() ? "frame counter released, window open" : "frame counter released"); }
  int Update(Vyr::VyrTime dt) override {
    record_.steps.push_back(dt);
    // The count goes up before the comparison, so actAt 1 means the first frame, and the action
    // runs once at most.
    if (++record_.count == actAt_ && action_) action_();
    return 1;
  }

 private:
  Frames& record_;
  int actAt_;
  std::function<void()> action_;
};

class FrameLoopTest : public AppShellTest {
 protected:
  void SetUp() override {
    // The base empties the entry hooks and clears the log folder, so it must run before this
    // fixture sets its own values.
    AppShellTest::SetUp();
    g_events = &events;
    Vyr::PlatformHooks& hooks = Vyr::GetPlatformHooks();
    hooks.GraphicsInit = [](const Vyr::GraphicsSettings&) {
      Note("graphics init");
      return true;
    };
    hooks.GraphicsShutDown = [] {
      Note(Vyr::GetAppWindow() ? "graphics shut down, window open" : "graphics shut down");
      return true;
    };
    Vyr::SetLogFolder(dir.string().c_str());
  }
  void TearDown() override {
    // Cleared before the base tears down, so later releases no longer write to the list.
    g_events = nullptr;
    g_main = nullptr;
    AppShellTest::TearDown();
  }
  // The game's main entry for the next run.
  static void Main() {
    // The static function gives the hook table a fixed entry, while g_main carries the captures of
    // the current test.
    if (g_main) g_main();
  }
  // Starts the engine with a main entry that opens the window, puts `counter` in the update group
  // and sets the exit code.
  int Run(FrameCounter* counter, const Vyr::GraphicsSettings& settings = Windowed()) {
    g_main = [counter, settings] {
      Note("main");
      // The root holds the counter from here on and releases it during the teardown, so a test
      // must not touch the pointer after the run and reads frames instead.
      Root::Get()->InsertObject(counter, Root::UPDATE);
      Root::Get()->VyrInit(settings);
      // SetUp stored 0, so a result of 7 shows that RunEngine returns the code set by the main
      // entry.
      Vyr::SetExitCode(7);
    };
    Vyr::GetEntryHooks().Main = &FrameLoopTest::Main;
    int code = Vyr::RunEngine(nullptr, "");
    return code;
  }
  std::string LogFile() const { return Read("test_engine_app_shell_log.txt"); }

  static inline std::function<void()> g_main;
  // A counter that acts at frame `at`.
  FrameCounter* Counter(int at, std::function<void()> action) { return new FrameCounter(frames, at, std::move(action)); }
  static void CloseRoot() { Root::Get()->Close(); }

  std::vector<std::string> events;
  Frames frames;
};

TEST_F(FrameLoopTest, RunsNFramesHeadlessAndTearsDownInOrder) {
  auto* counter = Counter(5, &CloseRoot);
  EXPECT_EQ(Run(counter), 7);
  EXPECT_EQ(frames.count, 5);
  // Each pass reads the clock once and each reading adds 1 ms, so five frames give five steps of
  // 0.001 s. The recorded sleeps add nothing to them.
  EXPECT_EQ(frames.steps, std::vector<float>(5, 0.001f)) << "one tick of the clock per frame";
  EXPECT_EQ(events, (std::vector<std::string>{"main", "graphics init", "frame counter released",
                                              "graphics shut down"}))
      << "the window goes first, then the updated objects, then the graphics device";
  EXPECT_EQ(Vyr::GetAppWindow(), nullptr);
  EXPECT_TRUE(log->Contains(" W. WM_QUIT received"));
  EXPECT_TRUE(log->Contains("Vyr::Root::DeleteThis()"));
  // The log file of this run lies in the log folder and holds the same lines.
  EXPECT_NE(LogFile().find("WM_QUIT received"), std::string::npos);
  // Every frame waits 1 ms after its update.
  EXPECT_EQ(clock.sleeps, std::vector<uint32_t>(5, 1u));
}

TEST_F(FrameLoopTest, ClosingTheWindowEndsTheLoop) {
  auto* counter = Counter(3, [] {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    // The window id ties the SDL event to the app's window, so the close request reaches that
    // window's procedure.
    e.window.windowID = SDL_GetWindowID(Win32::GetSdlWindow(Vyr::GetAppWindow()));
    SDL_PushEvent(&e);
  });
  EXPECT_EQ(Run(counter), 7);
  EXPECT_EQ(frames.count, 3);
  EXPECT_TRUE(log->Contains("WM_QUIT received"));
  EXPECT_EQ(events.back(), "graphics shut down");
}

// Logout, shutdown, kill and Ctrl+C: the end-session messages close the window, the loop ends and
// the root is torn down, with the exit code the game set and no crash report.
class SessionEndTest : public FrameLoopTest, public ::testing::WithParamInterface<int> {};

TEST_P(SessionEndTest, SignalEndsTheProgramThroughTheEndOfTheSession) {
  const int sig = GetParam();
  // Must come before the signal is raised: by default SIGTERM and SIGINT would end the whole test
  // process.
  Win32::WatchSessionEnd();
  auto* counter = Counter(3, [sig] { raise(sig); });
  g_main = [counter] {
    Root::Get()->InsertObject(counter, Root::UPDATE);
    Root::Get()->VyrInit(Windowed());
    Vyr::SetExitCode(0);
  };
  Vyr::GetEntryHooks().Main = &FrameLoopTest::Main;
  EXPECT_EQ(Vyr::RunEngine(nullptr, ""), 0);
  // The signal arrives inside the third update, and the loop ends before a fourth one starts.
  EXPECT_EQ(frames.count, 3);
  EXPECT_EQ(Vyr::GetAppWindow(), nullptr);
  EXPECT_TRUE(log->Contains(" W. WM_QUERYENDSESSION reveived"));
  EXPECT_TRUE(log->Contains("Vyr::Root::DeleteThis() -> Scope closed"));
  EXPECT_EQ(events.back(), "graphics shut down");
  EXPECT_FALSE(log->Contains(" E. ")) << "no crash";
  EXPECT_FALSE(fs::exists(dir / "crashdump.dmp"));
}

INSTANTIATE_TEST_SUITE_P(TerminationAndInterrupt, SessionEndTest, ::testing::Values(SIGTERM, SIGINT));

TEST_F(FrameLoopTest, AWindowTakenAwayFromOutsideEndsTheLoop) {
  // Destroys the window without a quit message, so the loop has to end because of the lost window
  // alone.
  auto* counter = Counter(2, [] { Win32::DestroyWindow(Vyr::GetAppWindow()); });
  EXPECT_EQ(Run(counter), 7);
  EXPECT_EQ(frames.count, 2);
  EXPECT_TRUE(log->Contains(" W. WM_DESTROY received"));
  EXPECT_FALSE(log->Contains("WM_QUIT received"));
  EXPECT_EQ(events.back(), "graphics shut down");
}

TEST_F(FrameLoopTest, QuitInTheMiddleOfABatchLeavesTheRestUndispatched) {
  auto* counter = Counter(1, [] {
    Win32::HWND w = Vyr::GetAppWindow();
    Win32::PostMessage(w, Win32::WM_KEYDOWN, 'B', 1);
    // The quit message keeps its place between the two keys: B is dispatched before it, and C is
    // still waiting when the loop ends.
    Win32::PostQuitMessage(0);
    Win32::PostMessage(w, Win32::WM_KEYDOWN, 'C', 1);
  });
  Run(counter);
  EXPECT_EQ(frames.count, 1);
  EXPECT_TRUE(root->GetInputState().keys['B'] & Vyr::KEY_HELD);
  EXPECT_EQ(root->GetInputState().keys['C'], 0);
  EXPECT_EQ(Win32::PendingMessageCount(), 0u) << "the window's messages went with it";
}

TEST_F(FrameLoopTest, EqualClockReadingsSpinUntilTheClockMoves) {
  // The runner seeds its random generators with the first two readings.
  clock.readings = {7, 7, 1000, 1000, 1000, 1002};
  auto* counter = Counter(1, &CloseRoot);
  Run(counter);
  ASSERT_EQ(frames.steps.size(), 1u);
  EXPECT_FLOAT_EQ(frames.steps[0], 0.002f) << "never a frame of 0 s";
  // The first 1000 is the start time. The two repeats each give a sleep of 0, then 1002 ends the
  // wait with a step of 2 ms, and the final 1 is the wait after the frame.
  EXPECT_EQ(clock.sleeps, (std::vector<uint32_t>{0, 0, 1}));
}

TEST_F(FrameLoopTest, ClockWrapGivesASmallPositiveStep) {
  // Unsigned subtraction carries over the wrap: 1 - 0xFFFFFFFE is 3 in 32 bits, so the step is 3
  // ms and not a huge or negative one.
  clock.readings = {7, 7, 0xFFFFFFFEu, 1};
  auto* counter = Counter(1, &CloseRoot);
  Run(counter);
  ASSERT_EQ(frames.steps.size(), 1u);
  EXPECT_FLOAT_EQ(frames.steps[0], 0.003f);
}

TEST_F(FrameLoopTest, StartWithoutInitialisationTearsDownAtOnce) {
  g_main = [] {
    Note("main");
    Vyr::SetExitCode(3);
  };
  Vyr::GetEntryHooks().Main = &FrameLoopTest::Main;
  EXPECT_EQ(Vyr::RunEngine(nullptr, ""), 3);
  // The shutdown hook runs although graphics were never initialised, so it must cope with having
  // nothing to shut down. The exit code set by the main entry is still returned.
  EXPECT_EQ(events, (std::vector<std::string>{"main", "graphics shut down"}));
  EXPECT_FALSE(log->Contains("WM_QUIT received"));
}

TEST_F(FrameLoopTest, PreInitAskingToQuitEndsBeforeTheEngine) {
  Vyr::GetEntryHooks().PreInit = [](bool& quit) { quit = true; };
  g_main = [] { Note("main"); };
  Vyr::GetEntryHooks().Main = &FrameLoopTest::Main;
  EXPECT_EQ(WinMain(nullptr, nullptr, "", 0), -1);
  // An early quit comes before the main entry and the graphics hooks, so not even a shutdown is
  // noted.
  EXPECT_TRUE(events.empty());

  Vyr::GetEntryHooks().PreInit = [](bool& quit) { quit = false; };
  Vyr::SetLogFolder(dir.string().c_str());
  // This main entry sets no exit code, so the result is the 0 stored by SetUp.
  EXPECT_EQ(WinMain(nullptr, nullptr, "", 0), 0) << "main ran without initialising";
  EXPECT_EQ(events.front(), "main");
}

TEST_F(FrameLoopTest, ClippedWindowedStartReinitialisesWithTheClientSize) {
  auto* counter = Counter(1, &CloseRoot);
  g_main = [counter] {
    Root::Get()->InsertObject(counter, Root::UPDATE);
    Root::Get()->VyrInit(Windowed(640, 480));
    // The desktop shrank the window to fit.
    Win32::SetWindowPos(Vyr::GetAppWindow(), nullptr, 0, 0, 600, 400, Win32::SWP_NOMOVE);
  };
  Vyr::GetEntryHooks().Main = &FrameLoopTest::Main;
  Vyr::RunEngine(nullptr, "");
  EXPECT_TRUE(log->Contains(" W. Windows clipped client rect = 600, 400"));
  EXPECT_EQ(root->GetSettings().width, 600);
  EXPECT_EQ(root->GetSettings().height, 400);
}

TEST_F(FrameLoopTest, FullWindowStartNeverCountsAsClipped) {
  Vyr::GraphicsSettings settings = Windowed(640, 480);
  // In this mode a window size that differs from 640 by 480 is no clipping, so the settings must
  // keep the requested values.
  settings.windowMode = Vyr::GraphicsSettings::FULL_WINDOW;
  auto* counter = Counter(1, &CloseRoot);
  Run(counter, settings);
  EXPECT_FALSE(log->Contains("Windows clipped client rect"));
  EXPECT_EQ(root->GetSettings().width, 640);
}

TEST_F(FrameLoopTest, PreviousLogIsArchivedAndTheNewLogStartsEmpty) {
  // Must exist before the run, because the old log is moved away when the new one is opened.
  Write("test_engine_app_shell_log.txt", "last run\n");
  // A fixed time makes the archive name predictable: the seconds are put between the log's name
  // and its extension.
  Vyr::SetLogArchiveClock([] { return int64_t{1700000000}; });
  auto* counter = Counter(1, &CloseRoot);
  Run(counter);
  EXPECT_EQ(Read("logs/test_engine_app_shell_log_1700000000.txt"), "last run\n");
  EXPECT_NE(Vyr::PreviousLogPath.find("test_engine_app_shell_log_1700000000.txt"), std::string::npos);
  EXPECT_EQ(LogFile().find("last run"), std::string::npos);
  EXPECT_EQ(Vyr::GetLogFolder(), nullptr) << "the folder text is freed once the log is open";
  // The report path is made absolute and lies in the log folder, so a later change of the working
  // directory does not move it.
  EXPECT_EQ(Vyr::GetCrashReportPath(), (fs::absolute(dir) / "crashdump.dmp").string());
}

TEST_F(AppShellTest, CommandLineLeavesOutTheProgramName) {
  std::vector<std::string> all = Win32::GetProcessArguments();
  // Stops the test on an empty list, for which begin() + 1 would be undefined.
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(Vyr::GetCommandLineArgs(), std::vector<std::string>(all.begin() + 1, all.end()));
}

TEST_F(AppShellTest, ClipboardTextLosesCarriageReturns) {
  ASSERT_TRUE(Win32::SetClipboardText("one\r\ntwo\r\n"));
  // Just the carriage returns go: both line feeds stay, including the one at the end of the text.
  EXPECT_EQ(Vyr::GetClipboardText(), "one\ntwo\n");
}

}  // namespace
}  // namespace AppShellTest
