/*
 * Creates, restyles and destroys the application window and answers questions about its place on
 * the screen. The handle, monitor, cached measures and display-rectangle source sit in one
 * function-local record that the functions here share. BindWindowEdges puts creation,
 * re-initialisation and quitting into the platform hook table. Creation must come first, since
 * re-initialisation refuses to work without a handle.
 */
#include "engine/app/app_window.h"

#include <algorithm>

#include "engine/app/window_proc.h"
#include "engine/storage/platform_hooks.h"
#include "engine/storage/root.h"
#include "platform/win32/clipboard.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"

namespace Vyr {

using namespace Win32;

namespace {

struct WindowModule {
  HWND window = nullptr;
  HMONITOR monitor = 0;
  ScreenMetrics metrics;
  // Set while ReInitAppWindow works, so a call that arrives from within it is turned away; each
  // way out after that must clear it.
  bool reInitialising = false;
  DisplayRectSource displayRect = nullptr;
};

WindowModule& Module() {
  static WindowModule module;
  return module;
}

// Fields start at -1, so one unread measure is enough to make CreateAppWindow read the cached set.
bool AnyNegative(const ScreenMetrics& m) {
  return m.screenWidth < 0 || m.screenHeight < 0 || m.workAreaWidth < 0 || m.workAreaHeight < 0 ||
         m.captionHeight < 0 || m.currentScreenWidth < 0 || m.currentScreenHeight < 0;
}

void RememberMonitor(HWND window) {
  RECT r;
  // A window outside every monitor still gets the nearest one; if the rectangle cannot be read,
  // the earlier monitor stays.
  if (GetWindowRect(window, &r)) Module().monitor = MonitorFromRect(r, MONITOR_DEFAULTTONEAREST);
}

}  // namespace

ScreenMetrics& GetScreenMetrics() { return Module().metrics; }
HWND GetAppWindow() { return Module().window; }
HMONITOR GetAppMonitor() { return Module().monitor; }
void SetAppMonitor(HMONITOR monitor) { Module().monitor = monitor; }

void DestroyAppWindow() {
  HWND window = Module().window;
  // Cleared before the call below, so code that runs during destruction already sees no window.
  Module().window = nullptr;
  if (window) DestroyWindow(window);
}

void ForgetAppWindow() { Module().window = nullptr; }

uint32_t WindowStyleFor(uint8_t windowMode, bool resizable) {
  switch (windowMode) {
    case GraphicsSettings::FULL_SCREEN:
      return WS_POPUP | WS_VISIBLE | WS_SYSMENU;
    case GraphicsSettings::FULL_WINDOW:
      return WS_VISIBLE | WS_SYSMENU | WS_MINIMIZEBOX;
    default:
      return resizable ? WS_VISIBLE | WS_OVERLAPPEDWINDOW : WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  }
}

bool CreateAppWindow(const GraphicsSettings& settings) {
  WindowModule& m = Module();
  ScreenMetrics& metrics = m.metrics;
  if (AnyNegative(metrics)) {
    metrics.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    metrics.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    metrics.workAreaWidth = GetSystemMetrics(SM_CXFULLSCREEN);
    metrics.workAreaHeight = GetSystemMetrics(SM_CYFULLSCREEN);
    metrics.captionHeight = GetSystemMetrics(SM_CYCAPTION);
  }
  // Unlike the cached measures above, these two are read at each creation.
  metrics.currentScreenWidth = GetSystemMetrics(SM_CXSCREEN);
  metrics.currentScreenHeight = GetSystemMetrics(SM_CYSCREEN);

  if (!IsClassRegistered(kWindowClassName)) RegisterClass(WindowClass{kWindowClassName, &WindowProc});

  uint32_t style = WindowStyleFor(settings.windowMode, settings.resizable);
  RECT outer{0, 0, settings.width, settings.height};
  // Turns the wanted client size into the outer size: with a frame of 8 on each side, a width of
  // 1280 gives -8 to 1288, so 1296.
  AdjustWindowRect(&outer, style, false);
  int32_t width = outer.right - outer.left;
  int32_t height = outer.bottom - outer.top;
  int32_t x = 0, y = 0;
  if (settings.windowMode == GraphicsSettings::FULL_WINDOW) {
    width = metrics.currentScreenWidth;
    height = metrics.currentScreenHeight;
  } else {
    // On a 1920 wide screen a 1296 wide window starts at 312; one wider than the screen would
    // start below zero and is held at 0.
    x = std::max(0, (metrics.screenWidth - width) / 2);
    y = std::max(0, (metrics.screenHeight - height) / 2);
  }

  HWND window = CreateWindow(kWindowClassName, settings.windowTitle, style, x, y, width, height);
  if (!window) return false;
  // Stored only on success, so a failed creation leaves the earlier handle value in place.
  m.window = window;
  SetWindowStyle(window, style);
  PaintWindowBlack(window, width, height);
  DragAcceptFiles(window, true);
  if (settings.windowMode == GraphicsSettings::FULL_WINDOW) {
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, metrics.currentScreenWidth, metrics.currentScreenHeight,
                 SWP_SHOWWINDOW | SWP_FRAMECHANGED);
  }
  RememberMonitor(window);
  return true;
}

bool ReInitAppWindow(const GraphicsSettings& settings) {
  WindowModule& m = Module();
  if (m.reInitialising || !m.window) return false;
  m.reInitialising = true;
  HWND window = m.window;
  SetWindowText(window, settings.windowTitle);
  if (settings.windowMode == GraphicsSettings::FULL_SCREEN) {
    // Full screen changes only the title and style here; size and position are left alone.
    SetWindowStyle(window, WindowStyleFor(GraphicsSettings::FULL_SCREEN, false));
    m.reInitialising = false;
    return true;
  }
  uint32_t style = WindowStyleFor(settings.windowMode, settings.resizable);
  // The comparison is with the root's settings, so the root must still hold the old ones when this
  // runs; with equal values the window keeps its size and style.
  const GraphicsSettings& current = Root::Get()->GetSettings();
  if (settings.windowMode != current.windowMode || settings.width != current.width ||
      settings.height != current.height || settings.proportionalScaling != current.proportionalScaling) {
    SetWindowStyle(window, style);
    RECT painted;
    if (settings.windowMode == GraphicsSettings::FULL_WINDOW) {
      int32_t sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
      SetWindowPos(window, HWND_NOTOPMOST, 0, 0, sw, sh, SWP_SHOWWINDOW | SWP_FRAMECHANGED);
      painted = RECT{0, 0, sw, sh};
    } else {
      GetWindowRect(window, &painted);
      // Size the window, see how much of it the frame takes, then grow it by that much so the
      // client area comes out at the requested size.
      SetWindowPos(window, nullptr, painted.left, painted.top, settings.width, settings.height, SWP_NOZORDER);
      RECT client;
      GetClientRect(window, &client);
      // If an outer width of 1280 leaves a client width of 1264, the frame takes 16, and 2 * 1280
      // - 1264 = 1296 brings the client area to 1280.
      SetWindowPos(window, nullptr, painted.left, painted.top, 2 * settings.width - client.right,
                   2 * settings.height - client.bottom, SWP_NOZORDER);
    }
    PaintWindowBlack(window, painted.right - painted.left, painted.bottom - painted.top);
  }
  ClipCursor(nullptr);
  m.reInitialising = false;
  return true;
}

void BindWindowEdges() {
  PlatformHooks& hooks = GetPlatformHooks();
  hooks.WindowCreate = &CreateAppWindow;
  hooks.WindowReInit = &ReInitAppWindow;
  hooks.Quit = &PostQuit;
}

bool PostQuit() {
  PostQuitMessage(0);
  return false;
}

void PaintWindowBlack(HWND window, int32_t right, int32_t bottom) { FillWindowBlack(window, RECT{0, 0, right, bottom}); }

std::string GetClipboardText() {
  std::string text;
  if (!Win32::GetClipboardText(text)) return std::string();
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

void SetDisplayRectSource(DisplayRectSource source) { Module().displayRect = source; }

RECT GetDisplayRect() {
  RECT rect;
  // The source wins when it returns true; otherwise the client area counts, and a failed read
  // gives an all-zero rectangle.
  if (Module().displayRect && Module().displayRect(rect)) return rect;
  if (!GetClientRect(Module().window, &rect)) rect = RECT{};
  return rect;
}

}  // namespace Vyr
