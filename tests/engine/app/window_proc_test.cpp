// The window procedure fed with synthetic messages, with the real window open headless.
#include <vector>

#include <SDL2/SDL.h>

#include "engine/app/app_hooks.h"
#include "engine/app/mouse_position.h"
#include "engine/app/touch_input_source.h"
#include "platform/win32/drop_files.h"
#include "platform/win32/key_table.h"
#include "tests/engine/app/app_shell_fixture.h"
#include "tests/support/engine_edges.h"

namespace AppShellTest {
namespace {

using namespace Win32;
using Vyr::Root;

// Takes every character it is given, or stops the chain.
class CharSink : public Vyr::Object, public Vyr::ICharEventReceiver {
 public:
  // The flag becomes the return value of OnChar: true hands the character on to the next listener,
  // false ends the chain here.
  explicit CharSink(bool pass) : Object("char sink"), pass_(pass) {}
  // Class queries are answered as for a plain Object, since the sink has no class of its own.
  void* CastTo(const Vyr::Class* target) override { return Object::CastTo(target); }
  Vyr::Class* GetClass() const override { return Object::GetClass(); }
  bool OnChar(uint32_t codePoint) override {
    // Recorded before returning, so a listener that stops the chain still shows what it was given.
    received.push_back(codePoint);
    return pass_;
  }
  std::vector<uint32_t> received;

 private:
  bool pass_;
};

// Records the events and group updates it receives.
class Listener : public Vyr::Object {
 public:
  Listener() : Object("listener") {}
  // The event's fields are read only once its kind matches. The root's file list is copied at that
  // moment, which lets a test tell whether the list was complete when the event went out.
  int ProcessEvent(Vyr::VyrEvent* event) override {
    auto* e = static_cast<Vyr::RootEvent*>(event);
    if (event->kind == &Vyr::EventFilesDropped) {
      dropEvents++;
      parameter = e->parameter;
      sender = e->sender;
      files = Root::Get()->droppedFiles;
    }
    return 1;
  }
  // Keeps every time step, so a test can tell a redraw with a zero step from no update at all.
  int Update(Vyr::VyrTime dt) override {
    updates.push_back(dt);
    return 1;
  }
  int dropEvents = 0;
  int32_t parameter = 0;
  // Starts as a pointer that is not null and is never followed, so that a null found later must
  // have come from the event.
  Root* sender = reinterpret_cast<Root*>(1);
  std::vector<std::string> files;
  std::vector<float> updates;
};

// The hook lambdas capture nothing, so they reach the running test's list through this pointer. It
// is valid from SetUp to TearDown.
std::vector<std::string>* g_calls = nullptr;

// Opens a real window for each test and calls the window procedure directly. The audio and
// graphics hooks are replaced by ones that write their calls into a list, in order.
class WindowProcTest : public AppShellTest {
 protected:
  void SetUp() override {
    AppShellTest::SetUp();
    g_calls = &calls;
    Vyr::PlatformHooks& hooks = Vyr::GetPlatformHooks();
    hooks.AudioActivate = [](bool running) { g_calls->push_back(running ? "audio 1" : "audio 0"); };
    hooks.GraphicsActivate = [](bool active) { g_calls->push_back(active ? "graphics 1" : "graphics 0"); };
    OpenWindow();
    // Opening the window may already have called the hooks, and the tests compare the whole list.
    calls.clear();
    // The tests send to this handle, so one that makes a new window has to fetch it again.
    window = Vyr::GetAppWindow();
    PointerInside(true);
  }
  void TearDown() override {
    g_calls = nullptr;
    AppShellTest::TearDown();
  }
  // Moves the real system pointer. The window procedure judges button and wheel messages by where
  // the pointer is, so a test has to place it before sending them.
  void PointerInside(bool inside) {
    RECT r;
    GetWindowRect(window, &r);
    if (inside)
      SetCursorPos(r.left + 10, r.top + 10);
    else
      SetCursorPos(r.right + 50, r.bottom + 50);
  }
  // Calls the procedure without going through the message queue, so the effects are there on
  // return. Messages the procedure posts itself stay queued until TakePending or DispatchPending.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return Vyr::WindowProc(window, message, wParam, lParam);
  }
  // The state byte combines held, pressed and released marks. Mouse buttons share the array with
  // the keyboard: 1 left, 2 right, 4 middle, 5 and 6 the extra buttons, 177 and 178 the left and
  // right double clicks.
  uint8_t Key(int code) const { return root->GetInputState().keys[code]; }
  // The step is short enough that several frames fit within the 0.3 s double-click timer.
  void EndFrame() { root->Update(0.01f); }
  // A press, the frame it is seen in, then the release.
  void Click(UINT down, UINT up) {
    Send(down);
    // A release in the same frame as its press is held back until the next one. Without this step
    // the key would still read as held and pressed when Click returns.
    EndFrame();
    Send(up);
  }

  HWND window = nullptr;
  std::vector<std::string> calls;
};

// A key press carries the pressed mark for one frame, then reads as held, and its release shows as
// exactly KEY_RELEASED.
TEST_F(WindowProcTest, KeysPressOnceDespiteRepeatAndRelease) {
  Send(WM_KEYDOWN, 'A', 1);
  EXPECT_EQ(Key('A'), Vyr::KEY_HELD | Vyr::KEY_PRESSED);
  EndFrame();
  Send(WM_KEYDOWN, 'A', 1 | KF_PREVIOUS_STATE);
  EXPECT_EQ(Key('A'), Vyr::KEY_HELD) << "auto-repeat is no new press";
  EndFrame();
  Send(WM_KEYUP, 'A', 1);
  EXPECT_EQ(Key('A'), Vyr::KEY_RELEASED);
  // Alt arrives through the system key messages and must end up in the same key array as the
  // others.
  Send(WM_SYSKEYDOWN, VK_MENU, 1);
  EXPECT_TRUE(root->GetInputState().IsKeyPressed(VK_MENU));
  EndFrame();
  EndFrame();
  Send(WM_SYSKEYUP, VK_MENU, 1);
  EXPECT_FALSE(root->GetInputState().IsKeyDown(VK_MENU));
  // Set by hand so that the key press has something to clear.
  root->GetInputState().padMode = 1;
  Send(WM_KEYDOWN, 'B', 1);
  EXPECT_EQ(root->GetInputState().padMode, 0) << "a key press leaves pad mode";
}

// A second press within the timer sets the double-click code next to the button's own. That code
// ages like a key: pressed for one frame, held while the button is down, released with it.
TEST_F(WindowProcTest, DoubleClicksComeFromTwoPressesWithinTheTimer) {
  Click(WM_LBUTTONDOWN, WM_LBUTTONUP);
  EXPECT_EQ(Key(1), Vyr::KEY_RELEASED);
  EXPECT_EQ(Key(177), 0);
  EndFrame();
  Send(WM_LBUTTONDOWN);
  EXPECT_TRUE(root->GetInputState().IsKeyPressed(177)) << "second click within 0.3 s";
  EndFrame();
  EXPECT_FALSE(root->GetInputState().IsKeyPressed(177)) << "seen for one frame";
  EXPECT_TRUE(root->GetInputState().IsKeyDown(177));
  Send(WM_LBUTTONUP);
  EXPECT_EQ(Key(177), Vyr::KEY_RELEASED) << "the double click ends with its button";
  EndFrame();
  // Comes only a frame after the double click. If that had left the timer running, this click
  // would count as another double.
  Click(WM_LBUTTONDOWN, WM_LBUTTONUP);
  EXPECT_EQ(Key(177), 0) << "a third click starts a new timer";

  // Right button: a pause longer than the timer gives two single clicks.
  EndFrame();
  Click(WM_RBUTTONDOWN, WM_RBUTTONUP);
  // Two steps of 0.2 s pass the 0.3 s timer, whereas a single step of 0.4 s would be cut to 0.25 s
  // and leave it running.
  root->Update(0.2f);  // a frame step counts at most 0.25 s
  root->Update(0.2f);
  Click(WM_RBUTTONDOWN, WM_RBUTTONUP);
  EXPECT_EQ(Key(178), 0);
  EndFrame();
  // The late click was a single one but started the timer again, so this press one frame later
  // completes a double.
  Send(WM_RBUTTONDOWN);
  EXPECT_TRUE(root->GetInputState().IsKeyPressed(178));
}

// The button messages carry where they happened: a press and a release delivered in one batch after
// the pointer moved on are seen at their own places, each in a frame of its own.
TEST_F(WindowProcTest, ButtonEdgesAreSeenWhereTheyHappened) {
  Vyr::InputState& input = root->GetInputState();
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(300, 200));
  Send(WM_LBUTTONDOWN, 0, MAKELPARAM(40, 30));
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(120, 90));
  // This release has to wait for the next frame, because the press is still to be seen in this
  // one. Everything sent after it waits as well.
  Send(WM_LBUTTONUP, 0, MAKELPARAM(120, 90));
  // Applied at once, this move would make the release appear at 500, 400 instead of 120, 90.
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(500, 400));
  EXPECT_EQ(input.cursorX, 40) << "the frame holds the pointer where its press was";
  EXPECT_EQ(input.cursorY, 30);
  EXPECT_EQ(Key(1), Vyr::KEY_HELD | Vyr::KEY_PRESSED);
  // Each frame step lets the queue advance to the next button edge: first the release at 120, 90,
  // then the remaining move to 500, 400.
  EndFrame();
  EXPECT_EQ(Key(1), Vyr::KEY_RELEASED);
  EXPECT_EQ(input.cursorX, 120) << "the release is seen where it was made";
  EndFrame();
  EXPECT_EQ(input.cursorX, 500);
  EXPECT_EQ(input.cursorY, 400);
}

TEST_F(WindowProcTest, ButtonsOutsideTheWindowOnlyCapture) {
  PointerInside(false);
  EXPECT_EQ(Send(WM_LBUTTONDOWN), 0);
  EXPECT_EQ(Key(1), 0);
  // The capture is taken even though the press is ignored, so the matching release still arrives
  // here and gives it back.
  EXPECT_EQ(GetCapture(), window);
  Send(WM_LBUTTONUP);
  EXPECT_EQ(GetCapture(), nullptr);

  // Two buttons hold the capture until both are up; other buttons map to their codes.
  PointerInside(true);
  Send(WM_MBUTTONDOWN);
  // The high word of wParam tells which extra button it is. Windows expects TRUE as the answer to
  // these messages, where the other buttons return 0.
  EXPECT_EQ(Send(WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON2)), 1);
  EXPECT_EQ(Key(4) & Vyr::KEY_HELD, Vyr::KEY_HELD);
  EXPECT_EQ(Key(6) & Vyr::KEY_HELD, Vyr::KEY_HELD);
  Send(WM_MBUTTONUP);
  // Two presses count 2 and the first release leaves 1, so the capture stays.
  EXPECT_EQ(GetCapture(), window);
  Send(WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON2));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Key(6), Vyr::KEY_HELD | Vyr::KEY_PRESSED) << "the release waits for the frame after its press";
  EndFrame();
  EXPECT_EQ(Key(6), Vyr::KEY_RELEASED);
  Send(WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON1));
  EXPECT_TRUE(Key(5) & Vyr::KEY_HELD);
  Send(WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON1));

  // A release whose press went elsewhere does not spoil the count.
  Send(WM_RBUTTONUP);
  // The count must stop at 0. If it fell to -2 here, the two presses below would only bring it
  // back to 0 and the capture would be lost too early.
  Send(WM_RBUTTONUP);
  Send(WM_LBUTTONDOWN);
  Send(WM_RBUTTONDOWN);
  Send(WM_LBUTTONUP);
  EXPECT_EQ(GetCapture(), window) << "the right button is still down";
  Send(WM_RBUTTONUP);
  EXPECT_EQ(GetCapture(), nullptr);
}

// A button pressed over the window and let go of outside it (a card dragged off the window) is
// released, by the capture's message: held on, it would take no later press.
TEST_F(WindowProcTest, APressOverTheWindowIsLetGoOfWhereverItsReleaseComes) {
  struct Button {
    UINT down, up;
    WPARAM wParam;
    int code;
  };
  // The extra button needs its number in wParam for the press and the release alike, so each case
  // carries its own.
  for (const Button& b : {Button{WM_LBUTTONDOWN, WM_LBUTTONUP, 0, 1}, Button{WM_RBUTTONDOWN, WM_RBUTTONUP, 0, 2},
                          Button{WM_MBUTTONDOWN, WM_MBUTTONUP, 0, 4},
                          Button{WM_XBUTTONDOWN, WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON1), 5}}) {
    SCOPED_TRACE(b.code);
    PointerInside(true);
    Send(b.down, b.wParam);
    // Lets the press be seen first, so the release that follows is not held back.
    EndFrame();
    PointerInside(false);
    Send(b.up, b.wParam);
    EXPECT_EQ(GetCapture(), nullptr);
    EndFrame();
    EXPECT_EQ(Key(b.code) & Vyr::KEY_HELD, 0) << "let go of outside the window";
    EndFrame();
    PointerInside(true);
    Send(b.down, b.wParam);
    EXPECT_EQ(Key(b.code) & Vyr::KEY_PRESSED, Vyr::KEY_PRESSED) << "the next press counts";
    Send(b.up, b.wParam);
    // The release was sent in the same frame as its press, so the first step applies it and the
    // second clears its released mark. The key then rests at 0, and any trace of the stray release
    // below would show.
    EndFrame();
    EndFrame();
    // Its release, outside again, lets go of nothing a second time.
    PointerInside(false);
    Send(b.up, b.wParam);
    EXPECT_EQ(Key(b.code), 0);
  }
}

TEST_F(WindowProcTest, ActivationSwitchesBackEndsAndReleasesHeldKeys) {
  Send(WM_KEYDOWN, 'W', 1);
  Send(WM_LBUTTONDOWN);
  // Takes the pressed mark off both keys, so that the deactivation can release them at once.
  EndFrame();
  log->Clear();
  EXPECT_EQ(Send(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0)), 0);
  EXPECT_FALSE(root->IsActive());
  // The hooks are expected in this order, sound before graphics.
  EXPECT_EQ(calls, (std::vector<std::string>{"audio 0", "graphics 0"}));
  EXPECT_EQ(Key('W'), Vyr::KEY_RELEASED) << "exactly released-this-frame";
  EXPECT_EQ(Key(1), Vyr::KEY_RELEASED);
  EXPECT_TRUE(log->Contains(" I. Vyr::Root::App activated... 0"));

  // Activation while minimised counts as deactivation.
  calls.clear();
  // The high word of wParam is the minimised flag and outweighs WA_ACTIVE. The game is already
  // inactive, so no hook is called a second time.
  Send(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1));
  EXPECT_FALSE(root->IsActive());
  EXPECT_TRUE(calls.empty());

  Send(WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 0));
  EXPECT_TRUE(root->IsActive());
  EXPECT_EQ(calls, (std::vector<std::string>{"audio 1", "graphics 1"}));
  calls.clear();
  Send(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0));
  EXPECT_TRUE(calls.empty()) << "already active";

  // Without pausing in the background the sound keeps running.
  root->SetPauseWhenInactive(false);
  Send(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0));
  EXPECT_EQ(calls, (std::vector<std::string>{"audio 1", "graphics 0"}));
}

TEST_F(WindowProcTest, DroppedFilesAreListedInReverseAndAnnounced) {
  auto* listener = new Listener;
  root->InsertObject(listener, Root::UPDATE);
  // The count before the drop is the reference: the same count afterwards means that the procedure
  // released the handle it was given.
  size_t live = LiveDropCount();
  // The last name holds a two-byte UTF-8 character, which has to come through unchanged.
  HDROP drop = CreateDrop({"/data/a.txt", "/data/b.txt", "/data/c \xC3\xA9.txt"});
  Send(WM_DROPFILES, reinterpret_cast<WPARAM>(drop));
  EXPECT_EQ(root->droppedFiles, (std::vector<std::string>{"/data/c \xC3\xA9.txt", "/data/b.txt", "/data/a.txt"}));
  EXPECT_EQ(listener->dropEvents, 1);
  EXPECT_EQ(listener->parameter, -1);
  EXPECT_EQ(listener->sender, nullptr);
  EXPECT_EQ(listener->files, root->droppedFiles) << "the list is complete when receivers are told";
  EXPECT_EQ(LiveDropCount(), live) << "the drop is finished";

  // A long name is taken whole.
  std::string deep = "/" + std::string(400, 'd') + "/file.txt";
  // The path has 410 characters, more than the 260 of MAX_PATH. The result also shows that a new
  // drop replaces the previous list instead of adding to it.
  Send(WM_DROPFILES, reinterpret_cast<WPARAM>(CreateDrop({deep})));
  EXPECT_EQ(root->droppedFiles, std::vector<std::string>{deep});
}

TEST_F(WindowProcTest, CharactersReachTextListenersAsCodePoints) {
  auto* first = new CharSink(false);
  auto* second = new CharSink(true);
  // The strong references keep both sinks alive until the end of the test, whatever the root does
  // when they are removed.
  Vyr::StrongRef<CharSink> keepFirst(first), keepSecond(second);
  root->AddTextListener(first);
  root->AddTextListener(second);
  Send(WM_CHAR, 'a');
  Send(WM_CHAR, 0xD83D);
  EXPECT_EQ(first->received, std::vector<uint32_t>{'a'}) << "a high surrogate alone passes nothing";
  // Completes the pair: 0xD83D gives 0x3D and 0xDE00 gives 0x200, so the code point is 0x10000 +
  // (0x3D << 10) + 0x200 = 0x1F600.
  Send(WM_CHAR, 0xDE00);
  Send(WM_CHAR, 0xDC01);  // a low half on its own
  Send(WM_CHAR, 0xD83D);
  Send(WM_CHAR, 'x');  // the pending high half is dropped
  // The x has already discarded the high half before it, so this low half is alone too and passes
  // nothing.
  Send(WM_CHAR, 0xDE00);
  EXPECT_EQ(first->received, (std::vector<uint32_t>{'a', 0x1F600, 'x'}));
  EXPECT_TRUE(second->received.empty()) << "the first listener stopped the chain";
  root->RemoveTextListener(first);
  root->RemoveTextListener(second);
}

TEST_F(WindowProcTest, AltNeverOpensTheSystemMenu) {
  // Returning 0 keeps the command from the default handling, which would open the menu and stall
  // the game until it closes.
  EXPECT_EQ(Send(WM_SYSCOMMAND, SC_KEYMENU, ' '), 0);
  // Windows uses the low four bits of this wParam itself, so they must be masked off before
  // comparing with SC_KEYMENU.
  EXPECT_EQ(Send(WM_SYSCOMMAND, SC_KEYMENU | 0x2, 0), 0);
}

TEST_F(WindowProcTest, CloseAsksToQuitAndEndOfSessionDestroysTheWindow) {
  EXPECT_EQ(Send(WM_CLOSE), 0);
  // WM_CLOSE leaves a quit message in the queue for the frame loop and does not touch the window.
  std::vector<MSG> pending = TakePending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].message, WM_QUIT);
  EXPECT_EQ(pending[0].wParam, 0u);
  EXPECT_TRUE(IsWindow(window)) << "closing only asks";

  EXPECT_EQ(Send(WM_ENDSESSION, 1, 0), 0);
  EXPECT_TRUE(log->Contains(" W. WM_ENDSESSION reveived (1, 0)"));
  EXPECT_EQ(Send(WM_QUERYENDSESSION), 0);
  EXPECT_TRUE(log->Contains(" W. WM_QUERYENDSESSION reveived"));
  // Checked after both session messages: the window is gone and the program's handle to it is
  // cleared.
  EXPECT_EQ(Vyr::GetAppWindow(), nullptr);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(WindowProcTest, SizeChangesTrackMinimisingAndReinitialiseWhenMaximised) {
  Send(WM_SIZE, SIZE_MINIMIZED);
  EXPECT_TRUE(root->IsMinimised());
  // The window was not maximised before, so this restore clears the minimised flag and leaves the
  // settings alone.
  Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480));
  EXPECT_FALSE(root->IsMinimised());
  EXPECT_FALSE(log->Contains("reinitializing VYR")) << "a plain restore re-initialises nothing";

  // A synthetic WM_SIZE resizes nothing by itself. The real window is changed first, so that its
  // client area agrees with the size in the message.
  SetWindowPos(window, nullptr, 0, 0, 800, 500, SWP_NOMOVE);
  Send(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(800, 500));
  EXPECT_EQ(root->GetSettings().width, 800);
  EXPECT_EQ(root->GetSettings().height, 500);
  EXPECT_TRUE(Vyr::GetWindowProcState().maximised);
  // Once maximised, every restore takes the client size again.
  SetWindowPos(window, nullptr, 0, 0, 700, 450, SWP_NOMOVE);
  // The same kind of message as the plain restore above, but the maximised flag is now set, so
  // this one does update the settings.
  Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(700, 450));
  EXPECT_EQ(root->GetSettings().width, 700);
  EXPECT_GT(Vyr::GetScreenMetrics().screenWidth, 0);
  EXPECT_EQ(Vyr::GetAppMonitor(), 1);
}

// Sizing by hand gives up the full-window shape: the mode returns to WINDOWED and the new client
// width goes into the settings.
TEST_F(WindowProcTest, EndOfSizingTakesTheClientSizeInWindowedMode) {
  Vyr::GraphicsSettings fullWindow = Windowed();
  fullWindow.windowMode = Vyr::GraphicsSettings::FULL_WINDOW;
  ASSERT_TRUE(root->VyrInit(fullWindow));
  SetWindowPos(window, nullptr, 0, 0, 512, 384, 0);
  Send(WM_EXITSIZEMOVE);
  EXPECT_EQ(root->GetSettings().windowMode, Vyr::GraphicsSettings::WINDOWED);
  EXPECT_EQ(root->GetSettings().width, 512);
}

// The same message marks a windowed game as minimised, but in full-screen mode the flag must stay
// clear.
TEST_F(WindowProcTest, MinimisingAFullScreenWindowKeepsTheGameRunning) {
  Vyr::GraphicsSettings full = Windowed();
  full.windowMode = Vyr::GraphicsSettings::FULL_SCREEN;
  ASSERT_TRUE(root->VyrInit(full));
  Send(WM_SIZE, SIZE_MINIMIZED);
  EXPECT_FALSE(root->IsMinimised());
}

TEST_F(WindowProcTest, WheelAndPointerPresence) {
  // The delta is a signed value in the high word of wParam. The cast to 16 bits keeps the bit
  // pattern of the negative one sent below.
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<uint16_t>(WHEEL_DELTA)));
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<uint16_t>(WHEEL_DELTA)));
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<uint16_t>(-WHEEL_DELTA)));
  // One WHEEL_DELTA counts as 1 and the messages add up within a frame: 1 + 1 - 1 = 1.
  EXPECT_FLOAT_EQ(root->GetInputState().wheel, 1.0f);
  PointerInside(false);
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<uint16_t>(WHEEL_DELTA)));
  EXPECT_FLOAT_EQ(root->GetInputState().wheel, 1.0f) << "outside the window the wheel is not ours";

  PointerInside(true);
  // Empties the queue, so that the check below sees only what the mouse move itself posts.
  TakePending();
  Send(WM_MOUSEMOVE);
  EXPECT_TRUE(root->IsCursorOverWindow());
  // The first move starts the tracking that brings WM_MOUSELEAVE. The leave message resets the
  // flag, so that the next move can ask for it again.
  EXPECT_EQ(Vyr::GetWindowProcState().tracking, 1);
  EXPECT_TRUE(TakePending().empty()) << "the leave notice comes when the pointer leaves";
  Send(WM_MOUSELEAVE);
  EXPECT_FALSE(root->IsCursorOverWindow());
  EXPECT_EQ(Vyr::GetWindowProcState().tracking, 0);
}

TEST_F(WindowProcTest, OwnCursorHidesTheSystemOneOverTheClientArea) {
  // The low word says which part of the window the pointer is over, the high word which mouse
  // message caused the request.
  const LPARAM client = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
  Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(window), client);
  EXPECT_EQ(GetCursor(), LoadArrowCursor());
  Vyr::SetSystemCursor(false);
  Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(window), client);
  // A null cursor is how Windows hides the pointer.
  EXPECT_EQ(GetCursor(), nullptr);
  PointerInside(false);
  Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(window), client);
  EXPECT_EQ(GetCursor(), LoadArrowCursor()) << "not over the window";
  Vyr::SetSystemCursor(true);
}

TEST_F(WindowProcTest, PaintWhileInactiveRedrawsWithAZeroStep) {
  auto* listener = new Listener;
  root->InsertObject(listener, Root::UPDATE);
  // An update run from here would give an active game an extra step outside its frame loop.
  Send(WM_PAINT);
  EXPECT_TRUE(listener->updates.empty()) << "an active game draws in its own frames";
  Send(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0));
  int frame = root->GetFrameCounter();
  Send(WM_PAINT);
  // The inactive game is drawn once more with a step of 0, so nothing in it moves on, and the
  // frame counter stays where it was.
  EXPECT_EQ(listener->updates, std::vector<float>{0.0f});
  EXPECT_EQ(root->GetFrameCounter(), frame);
}

TEST_F(WindowProcTest, PointerIsReadInDesignCoordinates) {
  Vyr::GraphicsSettings design = Windowed();
  design.designWidth = 1280;
  design.designHeight = 720;
  ASSERT_TRUE(root->VyrInit(design));
  RECT r;
  GetWindowRect(window, &r);
  SetCursorPos(r.left + 100, r.top + 50);
  root->GetInputState().padMode = 1;
  EXPECT_EQ(Vyr::UpdateMousePosition(), root);
  // The window is 640 x 480 and the design area 1280 x 720, so x is doubled and y multiplied by
  // 1.5: 100 becomes 200 and 50 becomes 75.
  EXPECT_EQ(root->GetInputState().cursorX, 200);
  EXPECT_EQ(root->GetInputState().cursorY, 75);
  EXPECT_EQ(root->GetInputState().padMode, 0);

  // The graphics device may show the design area in part of the window only.
  Vyr::SetDisplayRectSource([](RECT& rect) {
    rect = RECT{40, 0, 600, 480};
    return true;
  });
  // The area shown is 560 wide and starts at 40. The pointer is 280 into it and halfway down, so
  // it maps to the middle of the design area, 640, 360.
  SetCursorPos(r.left + 40 + 280, r.top + 240);
  VyrTest::BindShellEdges();
  // Stops the test here if the hook was not bound, as the next line calls it.
  ASSERT_TRUE(Vyr::GetAppGuiHooks().UpdateMousePosition);
  Vyr::GetAppGuiHooks().UpdateMousePosition();
  EXPECT_EQ(root->GetInputState().cursorX, 640);
  EXPECT_EQ(root->GetInputState().cursorY, 360);

  // In full-window mode with proportional scaling the bars beside the design area are not "over".
  Vyr::GraphicsSettings bars = design;
  bars.windowMode = Vyr::GraphicsSettings::FULL_WINDOW;
  bars.proportionalScaling = true;
  ASSERT_TRUE(root->VyrInit(bars));
  GetWindowRect(window, &r);
  // The display rectangle set above still applies. Its left edge is at 40, so 20 lies in the bar
  // beside the picture.
  SetCursorPos(r.left + 20, r.top + 10);
  EXPECT_FALSE(Vyr::IsCursorOverWindow());
  SetCursorPos(r.left + 40, r.top + 10);
  EXPECT_TRUE(Vyr::IsCursorOverWindow()) << "the edge counts";
  // The source is set outside the fixture and would go on affecting the mapping if it were left in
  // place.
  Vyr::SetDisplayRectSource(nullptr);
}

// The second argument says whether the window may be resized. In windowed mode it adds the sizing
// border and the maximise box, which WS_OVERLAPPEDWINDOW contains.
TEST_F(WindowProcTest, WindowModesChooseTheirStyles) {
  EXPECT_EQ(Vyr::WindowStyleFor(Vyr::GraphicsSettings::FULL_SCREEN, false), WS_POPUP | WS_VISIBLE | WS_SYSMENU);
  EXPECT_EQ(Vyr::WindowStyleFor(Vyr::GraphicsSettings::FULL_WINDOW, true), WS_VISIBLE | WS_SYSMENU | WS_MINIMIZEBOX);
  EXPECT_EQ(Vyr::WindowStyleFor(Vyr::GraphicsSettings::WINDOWED, true), WS_VISIBLE | WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(Vyr::WindowStyleFor(Vyr::GraphicsSettings::WINDOWED, false),
            WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  EXPECT_EQ(GetWindowStyle(window), WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  RECT r, fill;
  GetWindowRect(window, &r);
  // On a screen 1920 wide the left edge would be at (1920 - 640) / 2 = 640.
  EXPECT_EQ(r.left, (Vyr::GetScreenMetrics().screenWidth - 640) / 2) << "centred";
  // The new window's whole client area has been painted black, edge to edge.
  ASSERT_TRUE(GetLastBlackFill(window, &fill));
  EXPECT_EQ(fill, (RECT{0, 0, 640, 480}));
  EXPECT_EQ(GetWindowText(window), "test");
}

// One window handle is used throughout: its size, title and style change in place instead of a new
// window being made.
TEST_F(WindowProcTest, ReinitialisingChangesTheWindowOnlyWhenItsShapeChanges) {
  Vyr::GraphicsSettings bigger = Windowed(800, 600);
  bigger.windowTitle = "renamed";
  ASSERT_TRUE(root->VyrInit(bigger));
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client, (RECT{0, 0, 800, 600}));
  EXPECT_EQ(GetWindowText(window), "renamed");

  RECT clip{0, 0, 10, 10};
  // Confines the pointer first, so that the check after the mode change has something to find
  // released.
  ClipCursor(&clip);
  Vyr::GraphicsSettings full = bigger;
  full.windowMode = Vyr::GraphicsSettings::FULL_WINDOW;
  ASSERT_TRUE(root->VyrInit(full));
  RECT outer;
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer, (RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
  EXPECT_FALSE(GetClipCursor(&clip)) << "re-initialising frees the pointer";

  Vyr::GraphicsSettings screen = bigger;
  screen.windowMode = Vyr::GraphicsSettings::FULL_SCREEN;
  ASSERT_TRUE(root->VyrInit(screen));
  EXPECT_EQ(GetWindowStyle(window), WS_POPUP | WS_VISIBLE | WS_SYSMENU);

  Vyr::DestroyAppWindow();
  EXPECT_FALSE(Vyr::ReInitAppWindow(bigger)) << "no window, nothing to re-initialise";
}

TEST_F(WindowProcTest, AWindowTakenAwayFromOutsideEndsLikeAQuit) {
  // The layer destroys a window that another client or the end of the display took away.
  ASSERT_TRUE(DestroyWindow(window));
  EXPECT_EQ(Vyr::GetAppWindow(), nullptr) << "the frame loop ends";
  EXPECT_TRUE(log->Contains(" W. WM_DESTROY received"));

  // The program's own destruction of its window is no news.
  ASSERT_TRUE(Vyr::CreateAppWindow(Windowed()));
  log->Clear();
  // The program's own call also destroys the window, but must not log the message that marks a
  // loss from outside. The log was cleared just before, so only this call is judged.
  Vyr::DestroyAppWindow();
  EXPECT_FALSE(log->Contains("WM_DESTROY"));
}

TEST_F(WindowProcTest, FingersReachTheTouchSourceThatTheFirstTouchMakes) {
  Vyr::GraphicsSettings design = Windowed();
  design.designWidth = 1280;
  design.designHeight = 960;
  ASSERT_TRUE(root->VyrInit(design));
  auto* pad = new Vyr::VyrInputSource("pad");
  // An ordinary source goes in first, so that the place of the touch source behind it can be
  // checked.
  root->InsertObject(pad, Root::INPUT_SOURCES);
  EXPECT_EQ(root->FindObject(nullptr, Vyr::VyrTouchInputSource::StaticClass(), Root::INPUT_SOURCES), nullptr)
      << "a program never touched has no touch source";
  RECT r;
  GetWindowRect(window, &r);
  // Pointer messages carry screen coordinates, unlike mouse moves and buttons, so the window's
  // corner is added to the client position.
  auto at = [&](int x, int y) { return MAKELPARAM(r.left + x, r.top + y); };
  // The low word is the pointer's id, which tells fingers apart, and the high word holds its
  // flags.
  const WPARAM first = MAKEWPARAM(1, POINTER_FLAG_NEW | POINTER_FLAG_INRANGE | POINTER_FLAG_INCONTACT);

  EXPECT_EQ(Send(WM_POINTERDOWN, first, at(100, 200)), 0);
  std::vector<Vyr::Object*> sources;
  root->EnumObjects(Root::INPUT_SOURCES, sources);
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources.front(), pad);
  auto* touch = Vyr::Cast<Vyr::VyrTouchInputSource>(sources.back());
  ASSERT_NE(touch, nullptr) << "behind every other source, as its poll ends the polling";
  // The window is 640 x 480, the design area twice that.
  touch->Poll();
  EXPECT_EQ(touch->GetTouchPosition(), (Vyr::TouchRecord{Vyr::TOUCH_PRIMARY, 200, 400}));
  EXPECT_EQ(root->GetInputState().cursorX, 200);
  EXPECT_TRUE(root->GetInputState().IsKeyDown(1)) << "the touch holds the left button";

  // A short wobble is still a touch; a longer way is a pan, and lifting the finger ends it.
  Send(WM_POINTERUPDATE, first, at(101, 201));
  touch->Poll();
  EXPECT_EQ(touch->GetGesture().kind, Vyr::GESTURE_NONE);
  Send(WM_POINTERUPDATE, first, at(100, 220));
  Send(WM_POINTERUPDATE, first, at(100, 230));
  touch->Poll();
  EXPECT_EQ(touch->GetGesture().kind, Vyr::GESTURE_PAN_BEGIN);
  // The finger went from 200 to 230 in the window, and those 30 pixels are 60 design units,
  // counted from where it came down.
  EXPECT_FLOAT_EQ(touch->dragY, 60) << "both moves of the frame count";
  Send(WM_POINTERUP, first, at(100, 230));
  touch->Poll();
  EXPECT_EQ(touch->GetGesture().kind, Vyr::GESTURE_PAN_END);
  // The last step was 230 - 220 = 10 window pixels, which is 20 design units.
  EXPECT_FLOAT_EQ(touch->scrollY, 20) << "the scroll goes on with the speed of the last step";
  touch->Poll();
  EXPECT_EQ(touch->GetTouchPosition().state, Vyr::TOUCH_NONE);
  EXPECT_FALSE(root->GetInputState().IsKeyDown(1));

  // Later touches go to the same source.
  Send(WM_POINTERDOWN, first, at(10, 10));
  // GetOrCreate finds the source made by the first touch, so the group still holds two afterwards.
  EXPECT_EQ(Vyr::VyrTouchInputSource::GetOrCreate(), touch);
  sources.clear();
  root->EnumObjects(Root::INPUT_SOURCES, sources);
  EXPECT_EQ(sources.size(), 2u);
}

TEST_F(WindowProcTest, ABurstOfSizesReinitialisesOnceWhenTheSizeSettles) {
  // Static because the hook lambda captures nothing. It keeps its value between runs in one
  // process, hence the reset on the next line.
  static int reinitialisations;
  reinitialisations = 0;
  Vyr::GetPlatformHooks().GraphicsReInit = [](const Vyr::GraphicsSettings&) {
    ++reinitialisations;
    return true;
  };
  Vyr::GraphicsSettings resizable = Windowed();
  resizable.resizable = true;
  ASSERT_TRUE(root->VyrInit(resizable));
  // A window with a sizing border.
  Vyr::DestroyAppWindow();
  ASSERT_TRUE(Vyr::CreateAppWindow(resizable));
  // The fixture still holds the handle of the window just destroyed.
  window = Vyr::GetAppWindow();
  DispatchPending();
  // Dispatching the new window's first messages may have re-initialised already, and that must not
  // count.
  reinitialisations = 0;
  // The user drags the border: the system reports every size on the way, over several frames.
  SDL_Window* sdl = GetSdlWindow(window);
  // The messages are dispatched after every third step, so the burst is spread over four rounds.
  // The last size is 640 + 10 * 12 = 760 by 480 + 5 * 12 = 540.
  for (int step = 1; step <= 12; ++step) {
    SDL_SetWindowSize(sdl, 640 + 10 * step, 480 + 5 * step);
    if (step % 3 == 0) DispatchPending();
  }
  DispatchPending();
  EXPECT_EQ(reinitialisations, 0) << "the size has not settled yet";
  // Moves the fixture's clock on instead of waiting. The next dispatch then finds the size
  // unchanged for long enough and acts on it.
  clock.last += kSizeSettleMilliseconds;
  DispatchPending();
  EXPECT_EQ(reinitialisations, 1);
  EXPECT_EQ(root->GetSettings().width, 760);
  EXPECT_EQ(root->GetSettings().height, 540);
  // A further settling time without a new size must not start a second re-initialisation.
  clock.last += kSizeSettleMilliseconds;
  DispatchPending();
  EXPECT_EQ(reinitialisations, 1);
}

}  // namespace
}  // namespace AppShellTest
