/*
 * Keeps a table of window classes and a list of live windows, each a heap record wrapping an SDL
 * window, and serves Win32-style calls for geometry, monitors, cursor and capture from SDL and
 * that shared state. A class has to be registered before CreateWindow can use its procedure;
 * CreateWindow starts SDL video on demand, and DestroyWindow unlinks the record before freeing it.
 * Handles are plain pointers checked against the live list, so IsWindow can reject a null or
 * destroyed one without dereferencing it. The detail functions feed pointer position and
 * activation into the state, which the cursor and foreground queries then report.
 */
#include "platform/win32/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>

#include "platform/win32/messages.h"
#include "platform/win32/window_internal.h"

namespace Win32 {

// A cursor handle is the address of one of these records; a null handle stands for a hidden
// pointer.
struct CursorRecord {
  int id;
};

namespace {

const CursorRecord kArrow{1};

// The windows list keeps creation order, which decides the search order of WindowFromPoint and the
// fallback target of ClipCursor. The foreground and capture fields only borrow records from that
// list, so they must be cleared before a record is deleted.
struct LayerState {
  std::map<std::string, WindowClass> classes;
  std::vector<HWND> windows;
  HWND foreground = nullptr;
  HWND capture = nullptr;
  HCURSOR cursor = &kArrow;
  POINT cursorPos;
  // The clip rectangle has meaning only while this flag is true.
  bool clipped = false;
  RECT clip;
  void (*beforeCreate)() = nullptr;
};

// A function-local static is built on first use, so a call made during another file's static
// initialisation still finds a constructed state.
LayerState& State() {
  static LayerState state;
  return state;
}

// Right and bottom edges are exclusive: between 0 and 100, x = 99 is inside and x = 100 is not, so
// two adjoining monitors never both claim a point.
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

void ApplyFrame(HWND w, uint32_t style) {
  // WS_CAPTION is made of more than one bit, one of them shared with the plain border style, so
  // the whole mask has to match; a non-zero test would take a mere border for a caption.
  bool caption = (style & WS_CAPTION) == WS_CAPTION;
  SDL_SetWindowBordered(w->sdl, caption ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowResizable(w->sdl, (style & WS_THICKFRAME) ? SDL_TRUE : SDL_FALSE);
  // A popup window is the exclusive full-screen window; leaving the popup style leaves full screen.
  bool popup = (style & WS_POPUP) != 0;
  // Full screen is switched only when the popup state changes, so applying the same style again
  // leaves the display mode alone.
  if (popup != w->fullscreen) {
    SDL_SetWindowFullscreen(w->sdl, popup ? SDL_WINDOW_FULLSCREEN : 0);
    w->fullscreen = popup;
  }
  if (style & WS_VISIBLE)
    SDL_ShowWindow(w->sdl);
  else
    SDL_HideWindow(w->sdl);
  // The style is kept whole, including bits that have no effect on SDL, so GetWindowStyle returns
  // what was set.
  w->style = style;
}

// Zero until video runs. SDL may also return a negative error code, so callers compare with < 1 or
// > 0 instead of testing for zero.
int DisplayCount() { return SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetNumVideoDisplays() : 0; }

}  // namespace

// The signal hint has to be set before the subsystem starts, because SDL reads it while
// initialising. A failed start is not remembered, so the next call tries again.
bool EnsureVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // The layer turns the session-end signals into window messages itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  WatchSessionEnd();
  // The OpenGL library stays loaded for the whole run instead of coming and going with each window
  // (the graphics device reopens it anyway). Without it, windows are still made, without OpenGL.
  SDL_GL_LoadLibrary(nullptr);
  return true;
}

void SetBeforeCreateWindowHook(void (*hook)()) { State().beforeCreate = hook; }

bool RegisterClass(const WindowClass& windowClass) {
  if (windowClass.name.empty() || !windowClass.procedure) return false;
  // emplace leaves an existing entry alone: a second registration under the same name returns
  // false and the first procedure stays in force.
  return State().classes.emplace(windowClass.name, windowClass).second;
}

bool IsClassRegistered(const std::string& name) { return State().classes.count(name) != 0; }

bool UnregisterClass(const std::string& name) { return State().classes.erase(name) != 0; }

HWND CreateWindow(const std::string& className, const std::string& titleUtf8, uint32_t style, int x, int y,
                  int width, int height) {
  LayerState& s = State();
  auto cls = s.classes.find(className);
  if (cls == s.classes.end()) return nullptr;
  if (!EnsureVideo()) return nullptr;
  // This must precede SDL_CreateWindow, since SDL chooses the window's pixel format from the
  // OpenGL attributes in force at that moment.
  if (s.beforeCreate) s.beforeCreate();
  // A requested 0 x 600 becomes 1 x 600. The clamped size is also what goes into the expected size
  // below, so the record matches what SDL was given.
  width = std::max(width, 1);
  height = std::max(height, 1);
  uint32_t flags = (style & WS_VISIBLE) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if ((style & WS_CAPTION) != WS_CAPTION) flags |= SDL_WINDOW_BORDERLESS;
  if (style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* sdl = SDL_CreateWindow(titleUtf8.c_str(), x, y, width, height, flags | SDL_WINDOW_OPENGL);
  // Without OpenGL the window still exists; the graphics device then reports its own failure.
  if (!sdl) sdl = SDL_CreateWindow(titleUtf8.c_str(), x, y, width, height, flags);
  if (!sdl) return nullptr;

  auto* w = new WindowRecord;
  w->sdl = sdl;
  w->sdlId = SDL_GetWindowID(sdl);
  w->procedure = cls->second.procedure;
  w->className = className;
  w->style = style;
  w->expectedWidth = width;
  w->expectedHeight = height;
  s.windows.push_back(w);
  detail::WatchDisplayOf(w);
  // Caption, sizing border and visibility already went in through the creation flags; only full
  // screen is still to be applied, so other styles skip this.
  if (style & WS_POPUP) ApplyFrame(w, style);
  if (style & WS_VISIBLE) {
    // A new visible window comes to the front and is activated.
    s.foreground = w;
    // The message is posted, not sent, so the caller has its handle back before the procedure
    // hears of the activation.
    PostMessage(w, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
  }
  return w;
}

bool IsWindow(HWND window) {
  const auto& list = State().windows;
  return window && std::find(list.begin(), list.end(), window) != list.end();
}

// WM_DESTROY goes first, while the handle still passes IsWindow and the procedure can query the
// window. The record is deleted last because the steps in between still read it.
bool DestroyWindow(HWND window) {
  if (!IsWindow(window)) return false;
  SendMessage(window, WM_DESTROY, 0, 0);
  LayerState& s = State();
  s.windows.erase(std::find(s.windows.begin(), s.windows.end(), window));
  detail::RemoveMessagesFor(window);
  if (s.foreground == window) s.foreground = nullptr;
  // Clearing the field alone would leave SDL's mouse capture switched on, so the full release is
  // used.
  if (s.capture == window) ReleaseCapture();
  if (s.clipped && s.windows.empty()) s.clipped = false;
  // On a display that has gone, SDL would wait for ever for the server to confirm that the window
  // went; there is nothing left to release there.
  if (window->xWindow == 0 || !DisplayConnectionLost()) SDL_DestroyWindow(window->sdl);
  delete window;
  return true;
}

// A result of 0 means either an invalid handle or a window without style bits.
uint32_t GetWindowStyle(HWND window) { return IsWindow(window) ? window->style : 0; }

bool SetWindowStyle(HWND window, uint32_t style) {
  if (!IsWindow(window)) return false;
  ApplyFrame(window, style);
  return true;
}

bool SetWindowText(HWND window, const std::string& titleUtf8) {
  if (!IsWindow(window)) return false;
  SDL_SetWindowTitle(window->sdl, titleUtf8.c_str());
  return true;
}

std::string GetWindowText(HWND window) { return IsWindow(window) ? SDL_GetWindowTitle(window->sdl) : ""; }

bool GetClientRect(HWND window, RECT* rect) {
  if (!IsWindow(window) || !rect) return false;
  int w = 0, h = 0;
  SDL_GetWindowSize(window->sdl, &w, &h);
  *rect = RECT{0, 0, w, h};
  return true;
}

// A window of 800 x 600 at (100, 50) gives {100, 50, 900, 650}; right and bottom lie one past the
// last pixel, as Contains expects.
bool GetWindowRect(HWND window, RECT* rect) {
  if (!IsWindow(window) || !rect) return false;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window->sdl, &x, &y);
  SDL_GetWindowSize(window->sdl, &w, &h);
  *rect = RECT{x, y, x + w, y + h};
  return true;
}

// The insert-after handle is ignored. Resizing, moving and showing are independent steps, each
// governed by its own flag.
bool SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
  if (!IsWindow(window)) return false;
  if (!(flags & SWP_NOSIZE)) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Recorded before SDL is asked, so the expected size is already in place when the resulting
    // size report is handled.
    window->expectedWidth = width;
    window->expectedHeight = height;
    SDL_SetWindowSize(window->sdl, width, height);
  }
  if (!(flags & SWP_NOMOVE)) SDL_SetWindowPosition(window->sdl, x, y);
  if (flags & SWP_SHOWWINDOW) {
    SDL_ShowWindow(window->sdl);
    window->style |= WS_VISIBLE;
  }
  return true;
}

bool AdjustWindowRect(RECT* rect, uint32_t, bool) { return rect != nullptr; }

bool IsIconic(HWND window) {
  return IsWindow(window) && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MINIMIZED) != 0;
}

// This may be the call that starts video. Metrics describe display 0 only, and 0 also serves as
// the failure result.
int GetSystemMetrics(int index) {
  if (!EnsureVideo() || DisplayCount() < 1) return 0;
  SDL_DisplayMode mode;
  SDL_Rect usable;
  switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN:
      if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
      return index == SM_CXSCREEN ? mode.w : mode.h;
    case SM_CXFULLSCREEN:
    case SM_CYFULLSCREEN:
      // Usable bounds leave out what the desktop reserves, such as a taskbar, so they can be
      // smaller than the full screen size above.
      if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 0;
      return index == SM_CXFULLSCREEN ? usable.w : usable.h;
    case SM_CYCAPTION:
      // The desktop draws the caption outside the client area, which is all the layer measures.
      return 0;
    default:
      return 0;
  }
}

// A monitor handle is the SDL display index plus one, which keeps 0 free to mean that there is no
// monitor: display 0 is handle 1.
HMONITOR MonitorFromWindow(HWND window, uint32_t) {
  if (!IsWindow(window)) return DisplayCount() > 0 ? 1 : 0;
  int index = SDL_GetWindowDisplayIndex(window->sdl);
  return index < 0 ? 1 : index + 1;
}

// The centre decides, not the largest overlap: with two displays 1920 wide side by side, a
// rectangle from x = 1800 to 2200 has its centre at 2000 and belongs to monitor 2. A centre off
// every display falls back to monitor 1.
HMONITOR MonitorFromRect(const RECT& rect, uint32_t) {
  int count = DisplayCount();
  POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  for (int i = 0; i < count; ++i) {
    SDL_Rect b;
    if (SDL_GetDisplayBounds(i, &b) == 0 && Contains(RECT{b.x, b.y, b.x + b.w, b.y + b.h}, centre)) return i + 1;
  }
  return count > 0 ? 1 : 0;
}

bool GetMonitorInfo(HMONITOR monitor, MONITORINFO* info) {
  if (!info || monitor < 1 || monitor > DisplayCount()) return false;
  SDL_Rect b, u;
  if (SDL_GetDisplayBounds(monitor - 1, &b) != 0) return false;
  if (SDL_GetDisplayUsableBounds(monitor - 1, &u) != 0) u = b;
  info->rcMonitor = RECT{b.x, b.y, b.x + b.w, b.y + b.h};
  info->rcWork = RECT{u.x, u.y, u.x + u.w, u.y + u.h};
  return true;
}

HWND GetForegroundWindow() { return State().foreground; }

bool GetCursorPos(POINT* point) {
  if (!point) return false;
  *point = State().cursorPos;
  return true;
}

// Position and pointerInside are updated at once, without waiting for SDL's motion events, so
// GetCursorPos and WindowFromPoint already agree with the new place. Without video only the warp
// is skipped.
bool SetCursorPos(int x, int y) {
  LayerState& s = State();
  s.cursorPos = POINT{x, y};
  for (HWND w : s.windows) {
    RECT r;
    GetWindowRect(w, &r);
    w->pointerInside = Contains(r, s.cursorPos);
  }
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_WarpMouseGlobal(x, y);
  return true;
}

bool ScreenToClient(HWND window, POINT* point) {
  if (!IsWindow(window) || !point) return false;
  int x = 0, y = 0;
  SDL_GetWindowPosition(window->sdl, &x, &y);
  // For a window at (100, 50), screen point (130, 70) becomes client point (30, 20);
  // ClientToScreen is the inverse.
  point->x -= x;
  point->y -= y;
  return true;
}

bool ClientToScreen(HWND window, POINT* point) {
  if (!IsWindow(window) || !point) return false;
  int x = 0, y = 0;
  SDL_GetWindowPosition(window->sdl, &x, &y);
  point->x += x;
  point->y += y;
  return true;
}

HWND WindowFromPoint(POINT point) {
  for (HWND w : State().windows) {
    RECT r;
    if (w->pointerInside && GetWindowRect(w, &r) && Contains(r, point)) return w;
  }
  return nullptr;
}

HCURSOR LoadArrowCursor() { return &kArrow; }

HCURSOR SetCursor(HCURSOR cursor) {
  LayerState& s = State();
  HCURSOR previous = s.cursor;
  s.cursor = cursor;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(cursor ? SDL_ENABLE : SDL_DISABLE);
  return previous;
}

HCURSOR GetCursor() { return State().cursor; }

// An invalid handle, null included, leaves the capture as it is and returns the present holder;
// letting go takes ReleaseCapture.
HWND SetCapture(HWND window) {
  LayerState& s = State();
  HWND previous = s.capture;
  if (!IsWindow(window)) return previous;
  s.capture = window;
  // Not every video driver can capture; the pointer then simply stays with the window under it.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_CaptureMouse(SDL_TRUE);
  return previous;
}

bool ReleaseCapture() {
  State().capture = nullptr;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_CaptureMouse(SDL_FALSE);
  return true;
}

HWND GetCapture() { return State().capture; }

bool ClipCursor(const RECT* rect) {
  LayerState& s = State();
  if (!rect) {
    // Every window is released, because the one that was confined need not be the foreground
    // window any more.
    for (HWND w : s.windows) SDL_SetWindowMouseRect(w->sdl, nullptr);
    s.clipped = false;
    return true;
  }
  HWND target = s.foreground ? s.foreground : (s.windows.empty() ? nullptr : s.windows.front());
  if (!target) return false;
  RECT wr;
  GetWindowRect(target, &wr);
  // SDL confines the mouse per window, in that window's coordinates. For a window at (100, 50),
  // the screen rectangle {150, 80, 350, 280} becomes position (50, 30) with size 200 x 200.
  SDL_Rect local{rect->left - wr.left, rect->top - wr.top, rect->right - rect->left, rect->bottom - rect->top};
  SDL_SetWindowMouseRect(target->sdl, &local);
  s.clipped = true;
  s.clip = *rect;
  return true;
}

bool GetClipCursor(RECT* rect) {
  const LayerState& s = State();
  if (!s.clipped || !rect) return false;
  *rect = s.clip;
  return true;
}

bool TrackMouseEvent(HWND window, uint32_t flags) {
  if (!IsWindow(window) || !(flags & TME_LEAVE)) return false;
  if (window->pointerInside) {
    window->trackLeave = true;
  } else {
    // The pointer is already outside: the notification comes at once.
    window->trackLeave = false;
    PostMessage(window, WM_MOUSELEAVE, 0, 0);
  }
  return true;
}

void DragAcceptFiles(HWND window, bool accept) {
  if (IsWindow(window)) window->acceptFiles = accept;
}

void FillWindowBlack(HWND window, const RECT& rect) {
  if (!IsWindow(window)) return;
  window->hasBlackFill = true;
  window->blackFill = rect;
}

bool GetLastBlackFill(HWND window, RECT* rect) {
  if (!IsWindow(window) || !window->hasBlackFill || !rect) return false;
  *rect = window->blackFill;
  return true;
}

SDL_Window* GetSdlWindow(HWND window) { return IsWindow(window) ? window->sdl : nullptr; }

// Null means that no live window has this id, as for an event still queued after its window was
// destroyed.
HWND WindowFromSdlId(uint32_t id) {
  for (HWND w : State().windows)
    if (w->sdlId == id) return w;
  return nullptr;
}

namespace detail {

// This is a reference to the live list, so creating or destroying a window while iterating over it
// invalidates the iterators.
const std::vector<HWND>& LiveWindows() { return State().windows; }

void NotePointer(HWND window, int x, int y) {
  if (!IsWindow(window)) return;
  POINT p{x, y};
  ClientToScreen(window, &p);
  State().cursorPos = p;
  window->pointerInside = true;
}

void NotePointerInside(HWND window, bool inside) {
  if (IsWindow(window)) window->pointerInside = inside;
}

// Deactivation clears the foreground only if this window still holds it. If B's activation arrives
// before A's deactivation, B therefore stays in front.
void NoteActivation(HWND window, bool active) {
  LayerState& s = State();
  if (active)
    s.foreground = window;
  else if (s.foreground == window)
    s.foreground = nullptr;
}

}  // namespace detail

}  // namespace Win32
