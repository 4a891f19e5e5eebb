/*
 * Drives the Win32-style window layer over SDL: tests push SDL events, PeekMessage turns them into
 * messages, and kind, order and packed parameters are compared. What reaches a window procedure
 * instead is recorded in one list shared by the whole file. Both queues and that list outlive a
 * test, so the fixture empties them before the next one starts. Timing is tested through an
 * injected clock, which has to be taken out again before its owner dies. Text conversion, clock,
 * clipboard and process arguments are tested at the end without a window.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <iterator>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/win32/clipboard.h"
#include "platform/win32/clock.h"
#include "platform/win32/drop_files.h"
#include "platform/win32/key_table.h"
#include "platform/win32/messages.h"
#include "platform/win32/process.h"
#include "platform/win32/unicode.h"
#include "platform/win32/window.h"

namespace {

using namespace Win32;

// A static behind a function, because RecordingProc is a plain function pointer and can carry no
// state of its own.
std::vector<MSG>& Received() {
  static std::vector<MSG> received;
  return received;
}

// Sees only what is dispatched, sent or delivered directly; messages that Drain reads are never
// dispatched and do not show up here. Handing on to DefWindowProc keeps the default effects, such
// as WM_CLOSE destroying the window.
LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Received().push_back(MSG{window, message, wParam, lParam, 0});
  return DefWindowProc(window, message, wParam, lParam);
}

// Brings up video and the shared window class before a test, and destroys the windows the test
// made through Make.
class WindowLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(EnsureVideo()) << SDL_GetError();
    // The class stays registered for the life of the process, and a second registration would
    // fail, so only the first test does it.
    if (!IsClassRegistered("test class")) {
      ASSERT_TRUE(RegisterClass({"test class", &RecordingProc}));
    }
    // Both queues have to be emptied: an event still waiting in SDL would become a message at the
    // next peek.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ClearMessageQueue();
    Received().clear();
  }
  void TearDown() override {
    // Some tests destroy their windows themselves, so the list may hold dead handles.
    for (HWND w : windows)
      if (IsWindow(w)) DestroyWindow(w);
    // Comes after the windows are destroyed, as that can raise new messages and events.
    ClearMessageQueue();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // The default window is visible and so queues a WM_ACTIVATE, which tests drain before pushing
  // events of their own. It has no sizing border.
  HWND Make(uint32_t style = WS_VISIBLE | WS_CAPTION | WS_SYSMENU, int x = 10, int y = 20, int w = 320, int h = 200) {
    HWND window = CreateWindow("test class", "test", style, x, y, w, h);
    windows.push_back(window);
    return window;
  }
  // Everything the pump delivers now.
  std::vector<MSG> Drain() {
    // The null window and zero range match messages of every window and kind. PM_REMOVE is what
    // lets the loop end, and WM_QUIT is collected like the rest, because PeekMessage, unlike
    // GetMessage, does not return false for it.
    std::vector<MSG> out;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) out.push_back(m);
    return out;
  }
  // The event only waits in SDL's queue until the next PeekMessage. A result of 0, an event
  // filtered out, fails here as well as an error does. The assertion leaves this function only,
  // not the calling test.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static SDL_Event WindowEvent(HWND w, uint8_t kind, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // SDL names the window by its own id, which the layer has to map back to the HWND the tests
    // compare with.
    e.window.windowID = SDL_GetWindowID(GetSdlWindow(w));
    e.window.event = kind;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
  }
  std::vector<HWND> windows;
};

TEST_F(WindowLayerTest, UnknownClassCreatesNoWindow) {
  EXPECT_EQ(CreateWindow("no such class", "x", WS_VISIBLE, 0, 0, 10, 10), nullptr);
  // SetUp has registered this name already, so even the identical pair is refused.
  EXPECT_FALSE(RegisterClass({"test class", &RecordingProc})) << "a class registers once";
  EXPECT_FALSE(RegisterClass({"no procedure", nullptr}));
}

TEST_F(WindowLayerTest, VisibleWindowIsActivatedThroughItsQueue) {
  HWND w = Make();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(GetForegroundWindow(), w);
  std::vector<MSG> got = Drain();
  // Exactly one: whatever SDL itself raises while showing the window must not add a second
  // activation or a paint.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].hwnd, w);
  EXPECT_EQ(got[0].message, WM_ACTIVATE);
  EXPECT_EQ(LOWORD(got[0].wParam), WA_ACTIVE);
  // The high word would be nonzero for a minimized window.
  EXPECT_EQ(HIWORD(got[0].wParam), 0);

  HWND hidden = Make(WS_CAPTION);
  EXPECT_TRUE(Drain().empty()) << "a hidden window is not activated";
  EXPECT_EQ(GetForegroundWindow(), w);
  (void)hidden;
}

TEST_F(WindowLayerTest, GeometryIsTheClientArea) {
  HWND w = Make(WS_VISIBLE | WS_CAPTION, 10, 20, 320, 200);
  RECT client, outer;
  ASSERT_TRUE(GetClientRect(w, &client));
  EXPECT_EQ(client, (RECT{0, 0, 320, 200}));
  ASSERT_TRUE(GetWindowRect(w, &outer));
  // No frame is counted, so the outer rectangle is the client area moved to the window's position:
  // 10 + 320 = 330 and 20 + 200 = 220.
  EXPECT_EQ(outer, (RECT{10, 20, 330, 220}));
  // SWP_NOMOVE has the two zeros ignored, so the corner stays at 10, 20 and only the far edges
  // move: 10 + 640 = 650, 20 + 480 = 500.
  ASSERT_TRUE(SetWindowPos(w, HWND_NOTOPMOST, 0, 0, 640, 480, SWP_NOMOVE));
  GetWindowRect(w, &outer);
  EXPECT_EQ(outer, (RECT{10, 20, 650, 500}));
  // The conversion subtracts the window's origin: 15 - 10 and 25 - 20 both give 5.
  POINT p{15, 25};
  ASSERT_TRUE(ScreenToClient(w, &p));
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 5);
  RECT adjusted{0, 0, 100, 50};
  // Nothing is added even for a full frame style, in keeping with the frameless geometry above. A
  // caller that sizes its window through this call therefore gets the client size it asked for.
  AdjustWindowRect(&adjusted, WS_OVERLAPPEDWINDOW, false);
  EXPECT_EQ(adjusted, (RECT{0, 0, 100, 50}));
  EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
  EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
  MONITORINFO info;
  ASSERT_TRUE(GetMonitorInfo(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), &info));
  EXPECT_EQ(info.rcMonitor.right - info.rcMonitor.left, GetSystemMetrics(SM_CXSCREEN));
}

TEST_F(WindowLayerTest, StylesSetTheFrameAndPopupIsFullScreen) {
  HWND w = Make(WS_VISIBLE | WS_OVERLAPPEDWINDOW);
  SDL_Window* sdl = GetSdlWindow(w);
  EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_RESIZABLE);
  EXPECT_FALSE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_BORDERLESS);
  // A system menu and a minimize box alone give no frame; it takes a caption or a sizing border.
  HWND bare = Make(WS_VISIBLE | WS_SYSMENU | WS_MINIMIZEBOX);
  EXPECT_FALSE(SDL_GetWindowFlags(GetSdlWindow(bare)) & SDL_WINDOW_RESIZABLE);
  EXPECT_TRUE(SDL_GetWindowFlags(GetSdlWindow(bare)) & SDL_WINDOW_BORDERLESS);
  // WS_POPUP means full screen to this layer, and a style without it leaves full screen again.
  // Both changes act on the existing SDL window, as the pointer taken earlier is used after each
  // of them.
  SetWindowStyle(w, WS_POPUP | WS_VISIBLE | WS_SYSMENU);
  EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN);
  SetWindowStyle(w, WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
  EXPECT_FALSE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN);
  EXPECT_EQ(GetWindowStyle(w), WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
  ASSERT_TRUE(SetWindowText(w, "Titel \xC3\xA4"));
  EXPECT_EQ(GetWindowText(w), "Titel \xC3\xA4");
}

TEST_F(WindowLayerTest, KeysBecomeKeyMessagesWithRepeatAndSystemFlags) {
  HWND w = Make();
  Drain();
  // keysym.sym stays 0 here, so the virtual key code has to come from the scancode alone.
  auto key = [&](uint32_t type, SDL_Scancode sc, uint16_t mod, uint8_t repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(GetSdlWindow(w));
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    Push(e);
  };
  key(SDL_KEYDOWN, SDL_SCANCODE_W, 0, 0);
  key(SDL_KEYDOWN, SDL_SCANCODE_W, 0, 1);
  key(SDL_KEYUP, SDL_SCANCODE_W, 0, 0);
  // Alt and a key pressed while it is held are system keys, as is F10 without Alt. The release of
  // Alt counts too, although its modifier is already clear in that event, so the modifier alone
  // cannot decide.
  key(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT, 0);
  key(SDL_KEYDOWN, SDL_SCANCODE_F4, KMOD_LALT, 0);
  key(SDL_KEYUP, SDL_SCANCODE_LALT, 0, 0);
  key(SDL_KEYDOWN, SDL_SCANCODE_F10, 0, 0);
  key(SDL_KEYDOWN, SDL_SCANCODE_KP_MEMSTORE, 0, 0);  // no code: dropped
  std::vector<MSG> got = Drain();
  ASSERT_EQ(got.size(), 7u);
  const UINT expected[] = {WM_KEYDOWN, WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSKEYDOWN};
  // Function keys have consecutive codes, so VK_F1 + 3 is F4.
  const WPARAM codes[] = {'W', 'W', 'W', VK_MENU, VK_F1 + 3, VK_MENU, VK_F10};
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].message, expected[i]) << i;
    EXPECT_EQ(got[i].wParam, codes[i]) << i;
    EXPECT_EQ(got[i].hwnd, w);
  }
  // The flag tells whether the key was down before the message: not so for a first press, but so
  // for a repeat and for a release.
  EXPECT_FALSE(got[0].lParam & KF_PREVIOUS_STATE);
  EXPECT_TRUE(got[1].lParam & KF_PREVIOUS_STATE) << "auto-repeat";
  EXPECT_TRUE(got[2].lParam & KF_PREVIOUS_STATE);
}

TEST_F(WindowLayerTest, TextBecomesUtf16CharactersAndControlKeysAreTranslated) {
  HWND w = Make();
  Drain();
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = SDL_GetWindowID(GetSdlWindow(w));
  std::strcpy(e.text.text, "a\xC3\xA9\xF0\x9F\x98\x80");  // a, e acute, a supplementary-plane emoji
  Push(e);
  std::vector<MSG> got = Drain();
  ASSERT_EQ(got.size(), 4u);
  // One, two and four UTF-8 bytes become 1 + 1 + 2 units. The emoji is U+1F600; less 0x10000 that
  // leaves 0xF600, whose upper ten bits 0x3D give 0xD83D and whose lower ten bits 0x200 give
  // 0xDE00.
  const WPARAM units[] = {u'a', 0xE9, 0xD83D, 0xDE00};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(got[i].message, WM_CHAR);
    EXPECT_EQ(got[i].wParam, units[i]);
  }

  // The character of Enter comes right after its key, ahead of messages queued earlier.
  PostMessage(w, WM_KEYDOWN, VK_RETURN, 1);
  // Already queued when the key is translated, so reading it last proves that the character was
  // put in front and not appended.
  PostMessage(w, WM_PAINT, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_TRUE(TranslateMessage(&m));
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_CHAR);
  EXPECT_EQ(m.wParam, static_cast<WPARAM>(VK_RETURN));
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_PAINT);
  // SDL_TEXTINPUT already delivers the letter as WM_CHAR, so translating its key as well would
  // type it twice.
  MSG letter{w, WM_KEYDOWN, 'A', 1, 0};
  EXPECT_FALSE(TranslateMessage(&letter)) << "letters arrive as text";
}

TEST_F(WindowLayerTest, MouseEventsBecomeButtonWheelAndMoveMessages) {
  HWND w = Make(WS_VISIBLE | WS_CAPTION, 100, 50, 320, 200);
  Drain();
  uint32_t id = SDL_GetWindowID(GetSdlWindow(w));
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = id;
  e.motion.x = 30;
  e.motion.y = 40;
  Push(e);
  // Motion, button and wheel events share one union, so fields left from the last kind would be
  // read as something else.
  e = SDL_Event{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = id;
  e.button.button = SDL_BUTTON_X2;
  e.button.x = 31;
  e.button.y = 41;
  Push(e);
  // Window and position carry over from the press, so the pointer stays at 31, 41.
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_RIGHT;
  Push(e);
  e = SDL_Event{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = id;
  e.wheel.y = 2;
  Push(e);
  e.wheel.y = 1;
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Push(e);
  std::vector<MSG> got = Drain();
  // Five events give seven messages: the motion sends a WM_SETCURSOR ahead of its WM_MOUSEMOVE,
  // and a wheel step of 2 is split into two messages of one WHEEL_DELTA each.
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[0].message, WM_SETCURSOR);
  EXPECT_EQ(LOWORD(got[0].lParam), HTCLIENT);
  EXPECT_EQ(got[1].message, WM_MOUSEMOVE);
  EXPECT_EQ(GET_X_LPARAM(got[1].lParam), 30);
  EXPECT_EQ(GET_Y_LPARAM(got[1].lParam), 40);
  EXPECT_EQ(got[2].message, WM_XBUTTONDOWN);
  EXPECT_EQ(GET_XBUTTON_WPARAM(got[2].wParam), XBUTTON2);
  EXPECT_EQ(got[3].message, WM_RBUTTONUP);
  for (int i : {4, 5}) {
    EXPECT_EQ(got[i].message, WM_MOUSEWHEEL);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(got[i].wParam), WHEEL_DELTA);
  }
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(got[6].wParam), -WHEEL_DELTA) << "flipped wheel";

  // The pointer seen in the window is where the layer reports it, in screen coordinates.
  POINT p;
  ASSERT_TRUE(GetCursorPos(&p));
  // The window's origin 100, 50 plus the last button position 31, 41; the wheel events do not move
  // the pointer.
  EXPECT_EQ(p.x, 131);
  EXPECT_EQ(p.y, 91);
  EXPECT_EQ(WindowFromPoint(p), w);
}

TEST_F(WindowLayerTest, WindowEventsBecomeActivationSizeCloseAndPaint) {
  HWND w = Make(WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 320, 200);
  Drain();
  Push(WindowEvent(w, SDL_WINDOWEVENT_FOCUS_LOST));
  Push(WindowEvent(w, SDL_WINDOWEVENT_FOCUS_GAINED));
  Push(WindowEvent(w, SDL_WINDOWEVENT_EXPOSED));
  Push(WindowEvent(w, SDL_WINDOWEVENT_SIZE_CHANGED, 320, 200));  // the size it has: nothing
  // Reported at once, unlike a new size, which has to settle first.
  Push(WindowEvent(w, SDL_WINDOWEVENT_MINIMIZED));
  Push(WindowEvent(w, SDL_WINDOWEVENT_CLOSE));
  std::vector<MSG> got = Drain();
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].message, WM_ACTIVATE);
  EXPECT_EQ(LOWORD(got[0].wParam), WA_INACTIVE);
  EXPECT_EQ(got[1].message, WM_ACTIVATE);
  EXPECT_EQ(LOWORD(got[1].wParam), WA_ACTIVE);
  EXPECT_EQ(got[2].message, WM_PAINT);
  EXPECT_EQ(got[3].message, WM_SIZE);
  EXPECT_EQ(got[3].wParam, SIZE_MINIMIZED);
  EXPECT_EQ(got[4].message, WM_CLOSE);
}

// The clock the layer measures the settling of sizes with.
class SteppedLayerClock {
 public:
  // The source captures this, so the object must outlive its use as the clock; the destructor
  // takes it out. Sleeping does nothing, so time moves only when a test changes now.
  SteppedLayerClock() { SetClockSource({[this] { return now; }, [](uint32_t) {}}); }
  ~SteppedLayerClock() { SetClockSource({}); }
  uint32_t now = 5000;
};

TEST_F(WindowLayerTest, ASizeTheUserGivesIsReportedOnceItSettles) {
  SteppedLayerClock clock;
  HWND w = Make(WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 320, 200);
  Drain();
  // A drag through many sizes, read over several frames: nothing until the size stays.
  for (int i = 1; i <= 20; ++i) {
    Push(WindowEvent(w, SDL_WINDOWEVENT_SIZE_CHANGED, 320 + 10 * i, 200 + 5 * i));
    // Reads happen after events 5, 10, 15 and 20, with half a settling time after each. More than
    // one full settling time passes during the drag, yet nothing is reported, because each new
    // size starts the wait again.
    if (i % 5 == 0) {
      EXPECT_TRUE(Drain().empty()) << i;
      clock.now += kSizeSettleMilliseconds / 2;
    }
  }
  // Half the time has passed since the last read, so this leaves the wait one millisecond short
  // and the next step completes it. The halves add up to the whole only while
  // kSizeSettleMilliseconds is even.
  clock.now += kSizeSettleMilliseconds / 2 - 1;
  EXPECT_TRUE(Drain().empty()) << "the last size came less than the settling time ago";
  clock.now += 1;
  std::vector<MSG> got = Drain();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].message, WM_SIZE);
  EXPECT_EQ(got[0].wParam, SIZE_RESTORED);
  // Only the last size is reported: 320 + 10 * 20 = 520 wide and 200 + 5 * 20 = 300 high.
  EXPECT_EQ(GET_X_LPARAM(got[0].lParam), 520);
  EXPECT_EQ(GET_Y_LPARAM(got[0].lParam), 300);
  EXPECT_EQ(got[1].message, WM_EXITSIZEMOVE);
  clock.now += 10 * kSizeSettleMilliseconds;
  EXPECT_TRUE(Drain().empty()) << "reported once";

  // Minimising before the size settles reports the minimising only.
  Push(WindowEvent(w, SDL_WINDOWEVENT_SIZE_CHANGED, 400, 300));
  Push(WindowEvent(w, SDL_WINDOWEVENT_MINIMIZED));
  got = Drain();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].wParam, SIZE_MINIMIZED);
  // The size that was waiting is gone for good, not merely put off until its time is up.
  clock.now += kSizeSettleMilliseconds;
  EXPECT_TRUE(Drain().empty());

  // Our own resize is no user resize, and a window without a sizing border gets no end-of-sizing.
  SetWindowPos(w, nullptr, 0, 0, 640, 480, SWP_NOMOVE);
  // Plays the event that follows a resize by the program. It matches the size the layer already
  // holds, so it starts no wait.
  Push(WindowEvent(w, SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480));
  EXPECT_TRUE(Drain().empty());
  clock.now += kSizeSettleMilliseconds;
  EXPECT_TRUE(Drain().empty());
  SetWindowStyle(w, WS_VISIBLE | WS_CAPTION);
  Push(WindowEvent(w, SDL_WINDOWEVENT_SIZE_CHANGED, 600, 400));
  // Lets the layer see the new size and start its wait; without this read the clock would move on
  // before the wait began.
  Drain();
  clock.now += kSizeSettleMilliseconds;
  got = Drain();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, WM_SIZE);
  EXPECT_EQ(GET_X_LPARAM(got[0].lParam), 600);
}

TEST_F(WindowLayerTest, TerminationAndInterruptAskEveryWindowToEndTheSession) {
  HWND shown = Make();
  // Gets no activation, being hidden, but must still be asked about the end of the session.
  HWND hidden = Make(WS_CAPTION);
  Drain();
  WatchSessionEnd();
  // The watch is set up once, so the second round also shows that it still works after a request
  // has been delivered.
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    // raise returns after the signal has been handled on this thread, so the request is pending by
    // the time Drain peeks.
    ASSERT_EQ(raise(sig), 0);
    std::vector<MSG> got = Drain();
    ASSERT_EQ(got.size(), 4u);
    // Each window gets its query and its end as a pair before the next window's turn, in order of
    // creation.
    const std::pair<HWND, UINT> expected[] = {{shown, WM_QUERYENDSESSION},
                                              {shown, WM_ENDSESSION},
                                              {hidden, WM_QUERYENDSESSION},
                                              {hidden, WM_ENDSESSION}};
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].hwnd, expected[i].first) << i;
      EXPECT_EQ(got[i].message, expected[i].second) << i;
    }
    EXPECT_EQ(got[1].wParam, 1u) << "the session does end";
    EXPECT_TRUE(Drain().empty()) << "one request, delivered once";
  }
}

TEST(WindowLayerDeathTest, ASecondRequestThatFindsTheFirstUndeliveredEndsTheProcess) {
  // This style starts the child process afresh instead of only forking, so it inherits no pending
  // request or other signal state from the tests before.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    // The child has to die of the signal itself; one that survives the second raise, or exits with
    // a code, fails the test.
    EXPECT_EXIT(
        {
          WatchSessionEnd();
          raise(sig);  // no window pumps it
          raise(sig);
        },
        ::testing::KilledBySignal(sig), "");
  }
}

TEST_F(WindowLayerTest, FingersBecomePointerMessagesAndMouseMadeTouchesAreDropped) {
  HWND w = Make(WS_VISIBLE | WS_CAPTION, 100, 50, 400, 200);
  Drain();
  auto finger = [&](uint32_t type, SDL_FingerID id, float x, float y, SDL_TouchID device = 3) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = SDL_GetWindowID(GetSdlWindow(w));
    Push(e);
  };
  // SDL gives fractions of the window, while the messages carry screen pixels: 0.5 * 400 + 100 =
  // 300 and 0.25 * 200 + 50 = 100.
  finger(SDL_FINGERDOWN, 901, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 902, 0.1f, 0.1f);
  finger(SDL_FINGERMOTION, 901, 0.75f, 0.5f);
  finger(SDL_FINGERUP, 901, 0.75f, 0.5f);
  finger(SDL_FINGERDOWN, 903, 0.0f, 0.0f);  // takes the freed id; 902 is still down, so not primary
  finger(SDL_FINGERUP, 902, 0.1f, 0.1f);
  finger(SDL_FINGERUP, 903, 0.0f, 0.0f);
  // SDL makes such touches out of mouse input. The mouse messages report that input already, so
  // passing these on would deliver one click twice.
  finger(SDL_FINGERDOWN, 904, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
  std::vector<MSG> got = Drain();
  struct Expected {
    UINT message;
    // The layer's own small number in place of SDL's 901 and up, counted from 1 and reused once
    // its finger lifts; it has to fit the low word of wParam.
    uint16_t id;
    uint16_t flags;
    int x, y;
  };
  // NEW marks the down message only. An up message keeps INRANGE but loses INCONTACT, and PRIMARY
  // follows a finger from down to up if no other was down when it landed.
  constexpr uint16_t kDown = POINTER_FLAG_NEW | POINTER_FLAG_INRANGE | POINTER_FLAG_INCONTACT;
  constexpr uint16_t kMove = POINTER_FLAG_INRANGE | POINTER_FLAG_INCONTACT;
  const Expected expected[] = {
      {WM_POINTERDOWN, 1, kDown | POINTER_FLAG_PRIMARY, 300, 100},
      {WM_POINTERDOWN, 2, kDown, 140, 70},
      {WM_POINTERUPDATE, 1, kMove | POINTER_FLAG_PRIMARY, 400, 150},
      {WM_POINTERUP, 1, POINTER_FLAG_INRANGE | POINTER_FLAG_PRIMARY, 400, 150},
      {WM_POINTERDOWN, 1, kDown, 100, 50},
      {WM_POINTERUP, 2, POINTER_FLAG_INRANGE, 140, 70},
      {WM_POINTERUP, 1, POINTER_FLAG_INRANGE, 100, 50},
  };
  ASSERT_EQ(got.size(), std::size(expected));
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].hwnd, w);
    EXPECT_EQ(got[i].message, expected[i].message);
    EXPECT_EQ(GET_POINTERID_WPARAM(got[i].wParam), expected[i].id);
    EXPECT_EQ(HIWORD(got[i].wParam), expected[i].flags);
    EXPECT_EQ(GET_X_LPARAM(got[i].lParam), expected[i].x);
    EXPECT_EQ(GET_Y_LPARAM(got[i].lParam), expected[i].y);
  }
}

TEST_F(WindowLayerTest, LetterKeysFollowTheLayoutInTheirMessages) {
  HWND w = Make();
  Drain();
  // The key where a US keyboard has Q types "a" on an AZERTY keyboard: pressed and released as A.
  for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(GetSdlWindow(w));
    // The scancode names the key's place and sym what the layout puts there. For letters sym
    // decides; only where it is 0, as in the key test above, does the scancode have to serve.
    e.key.keysym.scancode = SDL_SCANCODE_Q;
    e.key.keysym.sym = SDLK_a;
    Push(e);
  }
  std::vector<MSG> got = Drain();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].message, WM_KEYDOWN);
  EXPECT_EQ(got[0].wParam, WPARAM('A'));
  // The release must carry the same code as the press, or a program tracking keys would take A for
  // held down.
  EXPECT_EQ(got[1].message, WM_KEYUP);
  EXPECT_EQ(got[1].wParam, WPARAM('A'));
}

TEST_F(WindowLayerTest, DroppedFilesArriveAsOneDropInDropOrder) {
  HWND w = Make();
  Drain();
  auto drop = [&](uint32_t type, const char* file) {
    SDL_Event e{};
    e.type = type;
    e.drop.windowID = SDL_GetWindowID(GetSdlWindow(w));
    // The path in a drop event is SDL memory that its receiver frees, so a literal has to be
    // copied with SDL's own allocator.
    e.drop.file = file ? SDL_strdup(file) : nullptr;
    Push(e);
  };
  // Begin and complete frame the files: these are gathered in between and handed over as one
  // message.
  drop(SDL_DROPBEGIN, nullptr);
  drop(SDL_DROPFILE, "/tmp/a.txt");
  drop(SDL_DROPFILE, "/tmp/\xC3\xA9t\xC3\xA9.txt");
  drop(SDL_DROPCOMPLETE, nullptr);
  EXPECT_TRUE(Drain().empty()) << "the window does not accept files yet";

  DragAcceptFiles(w, true);
  drop(SDL_DROPBEGIN, nullptr);
  drop(SDL_DROPFILE, "/tmp/a.txt");
  drop(SDL_DROPFILE, "/tmp/\xC3\xA9t\xC3\xA9.txt");
  drop(SDL_DROPCOMPLETE, nullptr);
  std::vector<MSG> got = Drain();
  ASSERT_EQ(got.size(), 1u);
  ASSERT_EQ(got[0].message, WM_DROPFILES);
  // The handle stays usable for the queries below until the drop is finished at the end of the
  // test.
  auto handle = reinterpret_cast<HDROP>(got[0].wParam);
  // kDropCount in place of an index asks for the number of files.
  ASSERT_EQ(DragQueryFile(handle, kDropCount, nullptr, 0), 2u);
  char16_t name[64];
  // Lengths count UTF-16 units without the terminator: 5 for the folder, 3 for the name and 4 for
  // the extension, though the same path takes 14 bytes in UTF-8.
  ASSERT_EQ(DragQueryFile(handle, 1, name, 64), 12u);
  EXPECT_EQ(Utf16ToUtf8(name), "/tmp/\xC3\xA9t\xC3\xA9.txt");
  EXPECT_EQ(DragQueryFile(handle, 0, nullptr, 0), 10u) << "length without a buffer";
  // A buffer of 5 holds 4 units and the terminator.
  EXPECT_EQ(DragQueryFile(handle, 0, name, 5), 4u) << "cut to the buffer";
  EXPECT_EQ(std::u16string(name), u"/tmp");
  EXPECT_EQ(DragQueryFile(handle, 2, name, 64), 0u);
  // Compared as a difference, so drops alive for other reasons do not matter.
  size_t live = LiveDropCount();
  DefWindowProc(w, WM_DROPFILES, got[0].wParam, 0);
  EXPECT_EQ(LiveDropCount(), live - 1) << "the default handling finishes the drop";
}

TEST_F(WindowLayerTest, QuitIsQueuedInOrderAndDestroyDropsAWindowsMessages) {
  HWND w = Make();
  HWND other = Make();
  Drain();
  PostMessage(w, WM_PAINT, 0, 0);
  // The quit keeps its place among the posted messages and is read before the later paint, whereas
  // Windows itself holds WM_QUIT back until the queue is empty.
  PostQuitMessage(3);
  PostMessage(other, WM_PAINT, 0, 0);
  // Once queued, the message is the only holder of the drop, so removing it unread has to free the
  // drop too.
  PostMessage(w, WM_DROPFILES, reinterpret_cast<WPARAM>(CreateDrop({"x"})), 0);
  size_t live = LiveDropCount();
  ASSERT_TRUE(DestroyWindow(w));
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(LiveDropCount(), live - 1) << "a dropped message frees its drop";
  ASSERT_FALSE(Received().empty());
  // Goes straight to the procedure while DestroyWindow runs, so it never shows up in Drain.
  EXPECT_EQ(Received().back().message, WM_DESTROY);
  std::vector<MSG> got = Drain();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].message, WM_QUIT);
  EXPECT_EQ(got[0].wParam, 3u);
  EXPECT_EQ(got[1].hwnd, other);
  EXPECT_FALSE(PostMessage(w, WM_PAINT, 0, 0)) << "no posting to a destroyed window";
}

TEST_F(WindowLayerTest, DispatchAndSendReachTheProcedure) {
  HWND w = Make();
  Drain();
  // The window is taken from the message itself, so one built by hand is delivered without passing
  // through the queue.
  MSG m{w, WM_PAINT, 7, 8, 0};
  DispatchMessage(&m);
  SendMessage(w, WM_SYSCOMMAND, SC_KEYMENU, 0);
  // Both calls run the procedure before they return, so the list is complete without a Drain.
  ASSERT_EQ(Received().size(), 2u);
  EXPECT_EQ(Received()[0].message, WM_PAINT);
  EXPECT_EQ(Received()[0].wParam, 7u);
  EXPECT_EQ(Received()[1].message, WM_SYSCOMMAND);
  // The default handling of WM_CLOSE destroys the window.
  SendMessage(w, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowLayerTest, PointerPresenceCaptureAndClipping) {
  HWND w = Make(WS_VISIBLE | WS_CAPTION, 100, 100, 200, 100);
  Drain();
  // Puts the pointer inside the window, which covers 100, 100 to 300, 200; when a leave is
  // reported depends on this.
  ASSERT_TRUE(SetCursorPos(150, 120));
  EXPECT_EQ(WindowFromPoint(POINT{150, 120}), w);
  // One pixel left of the window's edge.
  EXPECT_EQ(WindowFromPoint(POINT{99, 120}), nullptr);
  ASSERT_TRUE(TrackMouseEvent(w, TME_LEAVE));
  EXPECT_TRUE(Drain().empty()) << "inside: the leave comes later";
  Push(WindowEvent(w, SDL_WINDOWEVENT_LEAVE));
  std::vector<MSG> got = Drain();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, WM_MOUSELEAVE);
  Push(WindowEvent(w, SDL_WINDOWEVENT_LEAVE));
  EXPECT_TRUE(Drain().empty()) << "one leave per request";
  // The same point was inside the window before, so the answer depends on the pointer's presence
  // and not on coordinates alone.
  EXPECT_EQ(WindowFromPoint(POINT{150, 120}), nullptr) << "the pointer has left";
  ASSERT_TRUE(TrackMouseEvent(w, TME_LEAVE));
  got = Drain();
  ASSERT_EQ(got.size(), 1u) << "outside: the leave comes at once";

  // Returns the window that had the capture before, and none did.
  EXPECT_EQ(SetCapture(w), nullptr);
  EXPECT_EQ(GetCapture(), w);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);

  RECT clip{110, 110, 150, 150}, read;
  ASSERT_TRUE(ClipCursor(&clip));
  ASSERT_TRUE(GetClipCursor(&read));
  EXPECT_EQ(read, clip);
  // Without a clip the query fails, whereas Windows would return the whole screen.
  ClipCursor(nullptr);
  EXPECT_FALSE(GetClipCursor(&read));

  // Returns the cursor being replaced, which shows that the arrow is the one in force at the
  // start.
  EXPECT_EQ(SetCursor(nullptr), LoadArrowCursor());
  EXPECT_EQ(GetCursor(), nullptr);
  // The cursor outlives the test, so the arrow is put back.
  SetCursor(LoadArrowCursor());
}

TEST(Utf, ConversionsRoundTripAndReplaceMalformedInput) {
  // One character for each UTF-8 length from one to four bytes: a, e acute, the euro sign and an
  // emoji.
  std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  std::u16string wide = Utf8ToUtf16(text);
  EXPECT_EQ(wide, (std::u16string{u'a', 0xE9, 0x20AC, 0xD83D, 0xDE00}));
  EXPECT_EQ(Utf16ToUtf8(wide), text);
  // The literals are split because the b would otherwise be read as part of the hex escape. Only
  // the bad byte is replaced, and the text after it is kept.
  EXPECT_EQ(Utf8ToUtf16("\xFF" "b"), u"\uFFFD" "b");
  EXPECT_EQ(Utf8ToUtf16("\xC3"), u"\uFFFD") << "cut sequence";
  EXPECT_EQ(Utf8ToUtf16("\xC0\x80"), u"\uFFFD\uFFFD") << "overlong form";
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx") << "lone surrogate";
}

// The one UTF-16 decoder behind the strict engine conversion and the lenient drop list.
TEST(Utf, Utf16DecoderTakesPairsAndRefusesLoneSurrogates) {
  struct Case {
    std::u16string text;
    bool decoded;
    char32_t cp;
    // Where pos must stand afterwards: behind the units read, or unmoved on a refusal, which
    // leaves it to the caller to step past the bad unit.
    size_t next;
  };
  // 0xDBFF with 0xDFFF is the highest pair: 0x3FF * 0x400 + 0x3FF + 0x10000 = 0x10FFFF. The x
  // behind it must stay unread.
  const Case cases[] = {
      {u"a", true, U'a', 1},
      {std::u16string{0xFFFF}, true, 0xFFFF, 1},
      {std::u16string{0xD83D, 0xDE00}, true, 0x1F600, 2},
      {std::u16string{0xDBFF, 0xDFFF, u'x'}, true, 0x10FFFF, 2},
      {std::u16string{0xD800}, false, 0, 0},            // high at the end
      {std::u16string{0xD800, u'x'}, false, 0, 0},      // high without its low
      {std::u16string{0xD800, 0xD800}, false, 0, 0},    // two highs
      {std::u16string{0xDC00, 0xD800}, false, 0, 0},    // low before high
  };
  for (const Case& c : cases) {
    size_t pos = 0;
    char32_t cp = 0;
    EXPECT_EQ(Win32::DecodeUtf16(c.text, pos, cp), c.decoded) << int(c.text[0]);
    EXPECT_EQ(pos, c.next) << int(c.text[0]);
    if (c.decoded) { EXPECT_EQ(cp, c.cp) << int(c.text[0]); }
  }
  // The drop list replaces a lone surrogate and goes on after it.
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', 0xDC00, u'b'}), "a\xEF\xBF\xBD" "b");
}

TEST(Clock, InjectedSourceDrivesTimeAndSleep) {
  // 16 short of the 32-bit limit, so a sleep of 20 wraps round to 4.
  uint32_t now = 0xFFFFFFF0u;
  std::vector<uint32_t> sleeps;
  // The source's second function does the sleeping; here it only moves the time, so the test never
  // really waits.
  SetClockSource({[&] { return now; }, [&](uint32_t ms) {
                    sleeps.push_back(ms);
                    now += ms;
                  }});
  EXPECT_EQ(timeGetTime(), 0xFFFFFFF0u);
  Sleep(20);
  EXPECT_EQ(timeGetTime(), 4u) << "the clock wraps";
  EXPECT_EQ(sleeps, (std::vector<uint32_t>{20}));
  // Both functions refer to locals of this test and must be out of use before it ends.
  SetClockSource({});
}

TEST(Clipboard, TextRoundTrips) {
  // The carriage return has to survive, so no line ending may be converted on either way.
  ASSERT_TRUE(SetClipboardText("line 1\r\nline 2"));
  std::string text;
  ASSERT_TRUE(GetClipboardText(text));
  EXPECT_EQ(text, "line 1\r\nline 2");
}

TEST(ProcessArguments, BlocksSplitAtZeroBytes) {
  using namespace std::string_literals;
  // The s suffix keeps the zero bytes, at which a plain literal would be cut. A zero ends an
  // argument rather than separating two, so the last one adds no empty entry, while two in a row
  // do.
  EXPECT_EQ(SplitArgumentBlock("prog\0-x\0a b\0"s), (std::vector<std::string>{"prog", "-x", "a b"}));
  EXPECT_EQ(SplitArgumentBlock("prog\0\0"s), (std::vector<std::string>{"prog", ""}));
  EXPECT_TRUE(SplitArgumentBlock("").empty());
  std::vector<std::string> args = GetProcessArguments();
  ASSERT_FALSE(args.empty());
  // Only part of the path is compared, as the folder varies; the test binary's name has to contain
  // this text.
  EXPECT_NE(args[0].find("test_platform_win32"), std::string::npos);
  EXPECT_NE(GetModuleFileName().find("test_platform_win32"), std::string::npos);
  // A test's arguments stand in until it restores the process's own.
  Win32StandIn::SetProcessArgumentsForTests(std::vector<std::string>{"prog", "+connect_lobby", "7"});
  EXPECT_EQ(GetProcessArguments(), (std::vector<std::string>{"prog", "+connect_lobby", "7"}));
  Win32StandIn::SetProcessArgumentsForTests(std::nullopt);
  EXPECT_EQ(GetProcessArguments(), args);
}

}  // namespace
