/*
 * Turns SDL events into window messages and passes them to window procedures through one
 * process-wide queue. PeekMessage pumps first: pending SDL events go through TranslateEvent and
 * its helpers into PostAt, then session-end requests, settled sizes and lost windows are handled,
 * and after that the queue is searched. The caller gives what it took to TranslateMessage and
 * DispatchMessage, whereas SendMessage bypasses the queue. The mutex guards the queue alone; the
 * finger list, the pending drop and the windows' size state have no lock, so pumping belongs on
 * one thread, the one that started SDL video.
 */
#include "platform/win32/messages.h"

#include <SDL2/SDL.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win32/clock.h"
#include "platform/win32/drop_files.h"
#include "platform/win32/key_table.h"
#include "platform/win32/window.h"
#include "platform/win32/window_internal.h"

namespace Win32 {

namespace {

// The mutex is not recursive: code that holds it must not call PostAt, PostMessage or anything
// else that locks the queue.
struct Queue {
  std::mutex mutex;
  std::deque<MSG> messages;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

// A queued WM_DROPFILES owns its drop record, so whoever discards the message undelivered must
// free the record here. Both callers hold the queue's mutex.
void FreeDropOf(const MSG& m) {
  if (m.message == WM_DROPFILES) DragFinish(reinterpret_cast<HDROP>(m.wParam));
}

// Does not check the window; PostMessage does that for callers from outside. `front` puts the
// message ahead of all that wait.
void PostAt(HWND window, UINT message, WPARAM wParam, LPARAM lParam, uint32_t time, bool front) {
  Queue& q = TheQueue();
  std::lock_guard<std::mutex> lock(q.mutex);
  MSG m{window, message, wParam, lParam, time};
  if (front)
    q.messages.push_front(m);
  else
    q.messages.push_back(m);
}

// Files of a drop in progress, collected until the system says the drop is complete.
std::vector<std::string>& PendingDrop() {
  static std::vector<std::string> files;
  return files;
}

// Input whose window id is unknown goes to the foreground window; the result can still be null,
// which callers test.
HWND TargetOf(uint32_t sdlWindowId) {
  HWND w = WindowFromSdlId(sdlWindowId);
  return w ? w : GetForegroundWindow();
}

// The signal of a session-end request not yet delivered; 0 when none waits.
std::atomic<int> g_sessionEndSignal{0};
// The signal handler may touch this variable at any moment, and a lock inside it could deadlock
// against the interrupted thread.
static_assert(std::atomic<int>::is_always_lock_free);

void OnSessionEndSignal(int sig) {
  // A second request while the first still waits: the program does not reach its pump, so the
  // signal does what it does by default.
  if (g_sessionEndSignal.exchange(sig) != 0) {
    // The signal is blocked while its own handler runs, so the raised one takes effect when the
    // handler returns. SIGINT arriving while SIGTERM waits also counts as the second request.
    signal(sig, SIG_DFL);
    raise(sig);
  }
}

// Windows are checked before exchange(0), because the exchange consumes the request and it would
// be lost with nobody to receive it.
void DeliverSessionEnd() {
  const std::vector<HWND>& windows = detail::LiveWindows();
  // Without a window the request waits for one.
  if (windows.empty() || g_sessionEndSignal.exchange(0) == 0) return;
  for (HWND w : windows) {
    // Both messages are queued together, so the second does not depend on the procedure's answer
    // to the first.
    PostAt(w, WM_QUERYENDSESSION, 0, 0, 0, false);
    PostAt(w, WM_ENDSESSION, 1, 0, 0, false);
  }
}

// The fingers touching now, each with the small pointer id its messages carry. The first finger of
// a touch is the primary pointer until it lifts.
struct Finger {
  // SDL's own finger id can be too wide for the 16 bits a pointer message has for it, hence the
  // separate small number.
  SDL_FingerID id;
  uint16_t pointer;
  bool primary;
};
std::vector<Finger>& Fingers() {
  static std::vector<Finger> fingers;
  return fingers;
}

// Keeps the finger list in step with SDL: an unknown finger is added, a lifted one removed. A
// finger first seen by a motion event is added too, but without POINTER_FLAG_NEW.
void TranslateFinger(const SDL_TouchFingerEvent& e) {
  // Touches that SDL makes up from the mouse are mouse input already.
  if (e.touchId == SDL_MOUSE_TOUCHID) return;
  HWND w = TargetOf(e.windowID);
  if (!w) return;
  std::vector<Finger>& fingers = Fingers();
  auto it = std::find_if(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.id == e.fingerId; });
  if (it == fingers.end()) {
    // Takes the lowest free id from 1 up: with fingers 1 and 2 down, lifting 1 frees that id for
    // the next finger.
    uint16_t pointer = 1;
    while (std::any_of(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.pointer == pointer; }))
      ++pointer;
    // Primary is decided by the list being empty before the insertion. If the primary finger lifts
    // while another stays, no finger is primary until all have lifted.
    fingers.push_back(Finger{e.fingerId, pointer, fingers.empty()});
    it = fingers.end() - 1;
  }
  // Copied because the erase below invalidates the iterator, while the id and primary mark are
  // still needed for the message.
  const Finger finger = *it;
  bool up = e.type == SDL_FINGERUP;
  if (up) fingers.erase(it);
  UINT message = e.type == SDL_FINGERDOWN ? WM_POINTERDOWN : up ? WM_POINTERUP : WM_POINTERUPDATE;
  // The first finger going down carries 0x2007 (primary, in contact, in range, new); lifted again
  // it carries 0x2002.
  uint16_t flags = POINTER_FLAG_INRANGE;
  if (!up) flags |= POINTER_FLAG_INCONTACT;
  if (e.type == SDL_FINGERDOWN) flags |= POINTER_FLAG_NEW;
  if (finger.primary) flags |= POINTER_FLAG_PRIMARY;
  // SDL gives the position as a fraction of the window; the message carries screen pixels.
  int width = 0, height = 0;
  SDL_GetWindowSize(w->sdl, &width, &height);
  // An x of 0.25 in a window 800 wide gives client x 200, which ClientToScreen then makes a screen
  // position.
  POINT p{static_cast<int32_t>(e.x * static_cast<float>(width)), static_cast<int32_t>(e.y * static_cast<float>(height))};
  ClientToScreen(w, &p);
  PostAt(w, message, MAKEWPARAM(finger.pointer, flags), MAKELPARAM(p.x, p.y), e.timestamp, false);
}

// Keys without a virtual key code are dropped. Alt held, or the Alt or F10 key itself, selects the
// WM_SYSKEY messages.
void TranslateKey(const SDL_KeyboardEvent& e) {
  HWND w = TargetOf(e.windowID);
  uint8_t vk = VirtualKeyFromKey(e.keysym.scancode, e.keysym.sym);
  if (!w || !vk) return;
  bool alt = (e.keysym.mod & KMOD_ALT) != 0;
  bool system = alt || vk == VK_MENU || vk == VK_F10;
  bool down = e.type == SDL_KEYDOWN;
  // Bits 0-15 hold the repeat count, here 1, and bits 16-23 the low byte of SDL's scancode. Bit 29
  // means Alt, bit 30 that the key was down before, bit 31 a release. For scancode 4 a press gives
  // 0x00040001, an auto-repeat 0x40040001 and a release 0xC0040001.
  uint32_t bits = 1u | ((static_cast<uint32_t>(e.keysym.scancode) & 0xFF) << 16);
  if (alt) bits |= 1u << 29;
  if (down && e.repeat) bits |= 1u << 30;
  if (!down) bits |= (1u << 30) | (1u << 31);
  UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  PostAt(w, message, vk, static_cast<LPARAM>(bits), e.timestamp, false);
}

void TranslateText(const SDL_TextInputEvent& e) {
  HWND w = TargetOf(e.windowID);
  if (!w) return;
  // One WM_CHAR per UTF-16 unit: a character above U+FFFF arrives as two messages, high surrogate
  // first, and the receiver has to join them.
  for (char16_t unit : Utf8ToUtf16(e.text)) PostAt(w, WM_CHAR, unit, 1, e.timestamp, false);
}

// Unlike keys and the wheel, a button with an unknown window id is dropped, as its coordinates are
// relative to that window. Clicks SDL makes up from touches are skipped because TranslateFinger
// reports those touches.
void TranslateButton(const SDL_MouseButtonEvent& e) {
  HWND w = WindowFromSdlId(e.windowID);
  if (!w || e.which == SDL_TOUCH_MOUSEID) return;
  detail::NotePointer(w, e.x, e.y);
  bool down = e.type == SDL_MOUSEBUTTONDOWN;
  UINT message;
  WPARAM wParam = 0;
  switch (VirtualKeyFromMouseButton(e.button)) {
    case VK_LBUTTON: message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
    case VK_RBUTTON: message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
    case VK_MBUTTON: message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
    case VK_XBUTTON1:
    case VK_XBUTTON2:
      message = down ? WM_XBUTTONDOWN : WM_XBUTTONUP;
      // The X buttons share one message, so the high word tells which of them it was.
      wParam = MAKEWPARAM(0, e.button == SDL_BUTTON_X1 ? XBUTTON1 : XBUTTON2);
      break;
    default: return;
  }
  PostAt(w, message, wParam, MAKELPARAM(e.x, e.y), e.timestamp, false);
}

void TranslateWheel(const SDL_MouseWheelEvent& e) {
  HWND w = TargetOf(e.windowID);
  if (!w || e.which == SDL_TOUCH_MOUSEID) return;
  // A flipped (natural) scroll direction is turned back, so a positive count means the same on
  // either setting. A purely horizontal scroll has y 0 and posts nothing.
  int notches = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
  POINT p;
  GetCursorPos(&p);
  // One message per notch, as the wheel reports them one by one.
  auto delta = static_cast<uint16_t>(static_cast<int16_t>(notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA));
  // Three notches down post three messages with 0xFF88 in the high word, which
  // GET_WHEEL_DELTA_WPARAM reads back as -120.
  for (int i = 0; i < std::abs(notches); ++i)
    PostAt(w, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(p.x, p.y), e.timestamp, false);
}

void TranslateWindowEvent(const SDL_WindowEvent& e) {
  HWND w = WindowFromSdlId(e.windowID);
  if (!w) return;
  uint32_t flags = SDL_GetWindowFlags(w->sdl);
  uint16_t minimised = (flags & SDL_WINDOW_MINIMIZED) ? 1 : 0;
  switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      PostAt(w, WM_PAINT, 0, 0, e.timestamp, false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      // A size that equals the expected one is already known and must not start a settle period.
      if (e.data1 == w->expectedWidth && e.data2 == w->expectedHeight) break;
      w->expectedWidth = e.data1;
      w->expectedHeight = e.data2;
      // Full-screen mode changes and maximising report through their own messages.
      if (w->fullscreen || (flags & SDL_WINDOW_MAXIMIZED)) break;
      // Reported by ReportSettledSizes once no further size follows.
      w->sizeSettling = true;
      // Each further change restarts the wait, so a drag of the border is reported once, with its
      // last size.
      w->lastSizeChange = timeGetTime();
      break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
      // Minimising, maximising and restoring post their own WM_SIZE, so a size still settling is
      // dropped here to avoid a second report.
      w->sizeSettling = false;
      PostAt(w, WM_SIZE, SIZE_MINIMIZED, 0, e.timestamp, false);
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: {
      w->sizeSettling = false;
      int cw = 0, ch = 0;
      SDL_GetWindowSize(w->sdl, &cw, &ch);
      WPARAM kind = e.event == SDL_WINDOWEVENT_MAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED;
      PostAt(w, WM_SIZE, kind, MAKELPARAM(cw, ch), e.timestamp, false);
      break;
    }
    case SDL_WINDOWEVENT_ENTER:
      detail::NotePointerInside(w, true);
      break;
    case SDL_WINDOWEVENT_LEAVE:
      detail::NotePointerInside(w, false);
      // Leave tracking is one-shot: the flag is cleared with the message and must be set again
      // before another WM_MOUSELEAVE is posted.
      if (w->trackLeave) {
        w->trackLeave = false;
        PostAt(w, WM_MOUSELEAVE, 0, 0, e.timestamp, false);
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      detail::NoteActivation(w, true);
      PostAt(w, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, minimised), 0, e.timestamp, false);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      detail::NoteActivation(w, false);
      PostAt(w, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, minimised), 0, e.timestamp, false);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      PostAt(w, WM_CLOSE, 0, 0, e.timestamp, false);
      break;
    default:
      break;
  }
}

// Collects files between SDL_DROPBEGIN and SDL_DROPCOMPLETE, so a drop of three files becomes one
// WM_DROPFILES. If the target is missing or does not accept files, the list is discarded and no
// drop record is created.
void TranslateDrop(const SDL_DropEvent& e) {
  std::vector<std::string>& pending = PendingDrop();
  switch (e.type) {
    case SDL_DROPBEGIN:
      pending.clear();
      break;
    case SDL_DROPFILE:
      if (e.file) pending.emplace_back(e.file);
      break;
    case SDL_DROPCOMPLETE: {
      HWND w = TargetOf(e.windowID);
      if (w && w->acceptFiles && !pending.empty())
        PostAt(w, WM_DROPFILES, reinterpret_cast<WPARAM>(CreateDrop(pending)), 0, e.timestamp, false);
      pending.clear();
      break;
    }
    default:
      break;
  }
  // SDL leaves the string to the receiver, so it is freed for all drop events, including
  // SDL_DROPTEXT, whose text is not used.
  if (e.file) SDL_free(e.file);
}

void TranslateEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(e.key);
      break;
    case SDL_TEXTINPUT:
      TranslateText(e.text);
      break;
    case SDL_MOUSEMOTION: {
      HWND w = WindowFromSdlId(e.motion.windowID);
      if (!w || e.motion.which == SDL_TOUCH_MOUSEID) break;
      detail::NotePointer(w, e.motion.x, e.motion.y);
      // WM_SETCURSOR goes ahead of the move, so the procedure can choose the cursor before it
      // handles the new position.
      PostAt(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(w), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), e.motion.timestamp,
             false);
      PostAt(w, WM_MOUSEMOVE, 0, MAKELPARAM(e.motion.x, e.motion.y), e.motion.timestamp, false);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TranslateButton(e.button);
      break;
    case SDL_MOUSEWHEEL:
      TranslateWheel(e.wheel);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      TranslateFinger(e.tfinger);
      break;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(e.window);
      break;
    case SDL_DROPBEGIN:
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPCOMPLETE:
      TranslateDrop(e.drop);
      break;
    default:
      break;
  }
}

// A size the user gave a window, once it has stayed for a moment: the end of a size move, as when
// the user lets go of the window's border.
void ReportSettledSizes() {
  const std::vector<HWND>& windows = detail::LiveWindows();
  if (std::none_of(windows.begin(), windows.end(), [](HWND w) { return w->sizeSettling; })) return;
  uint32_t now = timeGetTime();
  for (HWND w : windows) {
    // A last change at 1000 is reported by the first pump at 1250 or later; nothing is posted
    // unless somebody pumps.
    if (!w->sizeSettling || now - w->lastSizeChange < kSizeSettleMilliseconds) continue;
    w->sizeSettling = false;
    PostAt(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->expectedWidth, w->expectedHeight), now, false);
    if (w->style & WS_THICKFRAME) PostAt(w, WM_EXITSIZEMOVE, 0, 0, now, false);
  }
}

// Windows taken away from outside (by another client or with the display) are destroyed here, so
// their procedures see WM_DESTROY and the program's loop sees the window gone.
void DestroyLostWindows() {
  // Collected first, so that DestroyWindow does not run while the list of live windows is being
  // walked.
  std::vector<HWND> lost;
  for (HWND w : detail::LiveWindows())
    if (detail::IsLost(w)) lost.push_back(w);
  for (HWND w : lost) DestroyWindow(w);
}

// Session-end messages are queued after the input already pending. Until SDL video runs nothing is
// pumped, and a session-end signal keeps waiting.
void PumpSystemEvents() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) TranslateEvent(e);
  DeliverSessionEnd();
  ReportSettledSizes();
  DestroyLostWindows();
}

// The range includes both ends: WM_KEYDOWN to WM_CHAR also takes WM_KEYUP. WM_QUIT is queued
// without a window, so a search limited to one window passes over it.
bool Matches(const MSG& m, HWND window, UINT first, UINT last) {
  if (window && m.hwnd != window) return false;
  if (first == 0 && last == 0) return true;
  return m.message >= first && m.message <= last;
}

}  // namespace

bool PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT removeFlags) {
  // Pumping must come before the lock, since it posts through PostAt, which takes the same mutex.
  PumpSystemEvents();
  Queue& q = TheQueue();
  std::lock_guard<std::mutex> lock(q.mutex);
  for (auto it = q.messages.begin(); it != q.messages.end(); ++it) {
    if (!Matches(*it, window, first, last)) continue;
    if (msg) *msg = *it;
    // The erase invalidates `it`, so the function returns at once. Messages that did not match
    // keep their places.
    if (removeFlags & PM_REMOVE) q.messages.erase(it);
    return true;
  }
  return false;
}

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null window is allowed and queues a message that belongs to no window; a handle that is not
  // a live window is refused.
  if (window && !IsWindow(window)) return false;
  PostAt(window, message, wParam, lParam, 0, false);
  return true;
}

void PostQuitMessage(int exitCode) { PostAt(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0, 0, false); }

// Expects a key message already removed from the queue; otherwise the character would stand ahead
// of its own key. Other characters come from SDL's text input through TranslateText. The mask
// keeps the repeat count and drops the scancode and state bits.
bool TranslateMessage(const MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN) return false;
  switch (msg->wParam) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
      // The character comes right after its key, ahead of anything queued later.
      PostAt(msg->hwnd, WM_CHAR, msg->wParam, msg->lParam & 0xFFFF, msg->time, true);
      return true;
    default:
      return false;
  }
}

LRESULT DispatchMessage(const MSG* msg) {
  // The window may have been destroyed since the message was taken, so its handle is checked
  // before the procedure is read from it.
  if (!msg || !IsWindow(msg->hwnd)) return 0;
  return msg->hwnd->procedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(window)) return 0;
  return window->procedure(window, message, wParam, lParam);
}

// A procedure that handles WM_DROPFILES itself and does not pass it on here has to call
// DragFinish, or the drop record stays allocated.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_DROPFILES:
      DragFinish(reinterpret_cast<HDROP>(wParam));
      return 0;
    default:
      return 0;
  }
}

void WatchSessionEnd() {
  // SDL would otherwise turn the signals into its own quit event when a subsystem starts.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = &OnSessionEndSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART lets interrupted system calls resume, so code elsewhere does not see them fail with
  // EINTR because of these signals.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

size_t PendingMessageCount() {
  Queue& q = TheQueue();
  std::lock_guard<std::mutex> lock(q.mutex);
  return q.messages.size();
}

void ClearMessageQueue() {
  Queue& q = TheQueue();
  std::lock_guard<std::mutex> lock(q.mutex);
  for (const MSG& m : q.messages) FreeDropOf(m);
  q.messages.clear();
}

namespace detail {
// Drops what still waits for one window, along with its drop records; other windows' messages keep
// their order.
void RemoveMessagesFor(HWND window) {
  Queue& q = TheQueue();
  std::lock_guard<std::mutex> lock(q.mutex);
  for (auto it = q.messages.begin(); it != q.messages.end();) {
    if (it->hwnd == window) {
      FreeDropOf(*it);
      it = q.messages.erase(it);
    } else {
      ++it;
    }
  }
}
}  // namespace detail

}  // namespace Win32
