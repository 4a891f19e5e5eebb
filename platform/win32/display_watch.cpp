// On an X server, a window and the display connection itself can go away underneath the program:
// another client destroys the window, or the server ends. Xlib's default handlers end the process
// from inside whichever call noticed, running the exit handlers under the feet of the program.
// Here the handlers only take note; the message pump then destroys the window, so the program
// leaves its frame loop and ends the normal way.
#include "platform/win32/window.h"
#include "platform/win32/window_internal.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <atomic>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace Win32 {

namespace {

std::atomic<bool> g_displayLost{false};

#if defined(SDL_VIDEO_DRIVER_X11)
Display* g_watchedDisplay = nullptr;

// A request on a window that no longer exists: the window was destroyed by someone else. Other
// failed requests are left unanswered, as they are on the original platform.
int OnProtocolError(Display*, XErrorEvent* error) {
  if (error->error_code != BadWindow && error->error_code != BadDrawable) return 0;
  for (HWND w : detail::LiveWindows())
    if (w->xWindow != 0 && w->xWindow == error->resourceid) w->lost = true;
  return 0;
}

// Returning leaves the connection marked as broken; later calls on it do nothing.
void OnConnectionLost(Display*, void*) { g_displayLost = true; }

// Xlib's own handler of a broken connection ends the process at once; this one only takes note,
// for whichever connection noticed (the window's, or one that SDL or the GL driver opened).
int OnConnectionError(Display* display) {
  g_displayLost = true;
  XSetIOErrorExitHandler(display, &OnConnectionLost, nullptr);
  return 0;
}
#endif

}  // namespace

bool DisplayConnectionLost() { return g_displayLost; }

namespace detail {

void WatchDisplayOf(HWND window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window->sdl, &info) || info.subsystem != SDL_SYSWM_X11) return;
  window->xWindow = info.info.x11.window;
  if (g_watchedDisplay == info.info.x11.display) return;
  g_watchedDisplay = info.info.x11.display;
  XSetErrorHandler(&OnProtocolError);
  XSetIOErrorHandler(&OnConnectionError);
  XSetIOErrorExitHandler(g_watchedDisplay, &OnConnectionLost, nullptr);
#else
  (void)window;
#endif
}

bool IsLost(HWND window) { return window->lost || (window->xWindow != 0 && g_displayLost); }

}  // namespace detail

}  // namespace Win32
