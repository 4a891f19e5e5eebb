#include "engine/app/window_proc.h"

#include <string>
#include <vector>

#include "engine/app/app_window.h"
#include "engine/app/mouse_position.h"
#include "engine/app/touch_input_source.h"
#include "engine/storage/input_queue.h"
#include "engine/storage/root.h"
#include "platform/win32/drop_files.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"

namespace Vyr {

using namespace Win32;

const char EventFilesDropped = 0;

namespace {

// The window's key, button, pointer and wheel events reach the root in the order the frames can
// take them (InputQueue).
void ToRoot(Root& root, int kind, int value, int value2) { root.OnAppEvent(kind, value, value2); }

WindowProcState& State() {
  static WindowProcState state;
  return state;
}

bool FullWindowScaled() {
  const GraphicsSettings& s = Root::Get()->GetSettings();
  return s.windowMode == GraphicsSettings::FULL_WINDOW && s.proportionalScaling;
}

// A size change ends: the root takes the client size in windowed mode, and the screen metrics
// follow the monitor the window is on now.
void OnExitSizeMove(HWND window) {
  Root* root = Root::Get();
  GraphicsSettings settings = root->GetSettings();
  RECT client;
  GetClientRect(window, &client);
  settings.windowMode = GraphicsSettings::WINDOWED;
  settings.width = client.right;
  settings.height = client.bottom;
  root->VyrInit(settings);

  RECT outer;
  GetWindowRect(window, &outer);
  HMONITOR monitor = MonitorFromRect(outer, MONITOR_DEFAULTTONEAREST);
  SetAppMonitor(monitor);
  MONITORINFO info;
  if (GetMonitorInfo(monitor, &info)) {
    ScreenMetrics& metrics = GetScreenMetrics();
    metrics.screenWidth = info.rcMonitor.right - info.rcMonitor.left;
    metrics.screenHeight = info.rcMonitor.bottom - info.rcMonitor.top;
    metrics.workAreaWidth = info.rcWork.right - info.rcWork.left;
    metrics.workAreaHeight = info.rcWork.bottom - info.rcWork.top;
    metrics.captionHeight = GetSystemMetrics(SM_CYCAPTION);
  }
}

bool ScreenPointOverWindow(POINT p) {
  HWND window = GetAppWindow();
  if (!window || WindowFromPoint(p) != window) return false;
  if (FullWindowScaled()) {
    RECT d = GetDisplayRect();
    return d.left <= p.x && p.x <= d.right && d.top <= p.y && p.y <= d.bottom;
  }
  return true;
}

// The pointer where a mouse message happened (its client position), so that the button's edge is
// seen there even when the pointer moved on before the frame read it.
void PointerAt(LPARAM lParam) {
  POINT client{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  int32_t x = 0, y = 0;
  if (ClientToDesign(client, x, y)) PostWindowInput(Root::APP_MOUSE_MOVE, x, y);
}

// Whether a mouse message happened over the window, judged at its own position.
bool MessageOverWindow(HWND window, LPARAM lParam) {
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return ClientToScreen(window, &p) && ScreenPointOverWindow(p);
}

void ButtonDown(HWND window, int code, LPARAM lParam) {
  WindowProcState& s = State();
  if (MessageOverWindow(window, lParam)) {
    PointerAt(lParam);
    PostWindowInput(Root::APP_KEY_DOWN, code, 0);
    s.pressesTaken = static_cast<uint8_t>(s.pressesTaken | (1u << code));
  }
  ++s.captureCount;
  SetCapture(window);
}

void ButtonUp(HWND window, int code, LPARAM lParam) {
  WindowProcState& s = State();
  // A press taken over the window is let go of wherever the pointer is: the capture brings its
  // release from outside the window (a card dragged off the screen), and a release dropped there
  // would leave the button held, so that no later press of it would count.
  const bool over = MessageOverWindow(window, lParam);
  const uint8_t bit = static_cast<uint8_t>(1u << code);
  if (over) PointerAt(lParam);
  if (over || (s.pressesTaken & bit)) PostWindowInput(Root::APP_KEY_UP, code, 0);
  s.pressesTaken = static_cast<uint8_t>(s.pressesTaken & ~bit);
  // A release whose press went to another window does not count below zero, or the next press
  // would not hold the capture.
  if (s.captureCount > 0) --s.captureCount;
  if (s.captureCount < 1) ReleaseCapture();
}

void OnChar(uint16_t unit) {
  WindowProcState& s = State();
  Root* root = Root::Get();
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    s.pendingHighSurrogate = unit;
  } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
    // A low half without its high half is dropped.
    if (s.pendingHighSurrogate) {
      int codePoint = (s.pendingHighSurrogate - 0xD800) * 1024 + (unit - 0xDC00) + 0x10000;
      s.pendingHighSurrogate = 0;
      root->OnAppEvent(Root::APP_CHAR, codePoint, 0);
    }
  } else {
    s.pendingHighSurrogate = 0;
    root->OnAppEvent(Root::APP_CHAR, unit, 0);
  }
}

void OnMouseMove(HWND window) {
  WindowProcState& s = State();
  Root* root = Root::Get();
  if (FullWindowScaled()) {
    int32_t over = IsCursorOverWindow() ? 1 : 0;
    if (over != s.tracking) {
      s.tracking = over;
      root->OnAppEvent(Root::APP_CURSOR_OVER_WINDOW, over, 0);
    }
  } else if (s.tracking == 0) {
    s.tracking = 1;
    TrackMouseEvent(window, TME_LEAVE);
    root->OnAppEvent(Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  }
}

void OnDropFiles(WPARAM wParam) {
  auto drop = reinterpret_cast<HDROP>(wParam);
  Root* root = Root::Get();
  UINT count = DragQueryFile(drop, kDropCount, nullptr, 0);
  root->droppedFiles.clear();
  // Names are read in full: a path here may be far longer than the classic 260 units.
  for (UINT i = count; i-- > 0;) {
    UINT length = DragQueryFile(drop, i, nullptr, 0);
    std::u16string name(length + 1, u'\0');
    UINT copied = DragQueryFile(drop, i, name.data(), length + 1);
    name.resize(copied);
    root->droppedFiles.push_back(Utf16ToUtf8(name));
  }
  std::vector<Object*> receivers;
  for (VyrGroup group = 0; group <= 3; ++group) {
    std::vector<Object*> members;
    root->EnumObjects(group, members);
    receivers.insert(receivers.end(), members.begin(), members.end());
  }
  // A receiver may drop another one from its group; each stays alive until everyone was told.
  for (Object* o : receivers) o->AddRef();
  RootEvent event;
  event.kind = &EventFilesDropped;
  event.parameter = -1;
  event.sender = nullptr;
  for (Object* o : receivers) o->ProcessEvent(&event);
  for (Object* o : receivers) o->Release();
}

// A finger on the window: the touch source gets it in design coordinates (and comes to exist with
// the first touch, so a program never touched reads no touch device).
void OnPointer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  int32_t x = 0, y = 0;
  if (!ScreenToClient(window, &p) || !ClientToDesign(p, x, y)) return;
  VyrTouchInputSource* touch = VyrTouchInputSource::GetOrCreate();
  int32_t id = GET_POINTERID_WPARAM(wParam);
  if (message == WM_POINTERDOWN)
    touch->FingerDown(id, x, y);
  else if (message == WM_POINTERUP)
    touch->FingerUp(id, x, y);
  else
    touch->FingerMove(id, x, y);
}

}  // namespace

WindowProcState& GetWindowProcState() { return State(); }
void PostWindowInput(int kind, int value, int value2) { InputQueue::Offer(*Root::Get(), kind, value, value2, &ToRoot); }
void SetSystemCursor(bool show) { State().systemCursor = show; }
bool GetSystemCursor() { return State().systemCursor; }

bool IsCursorOverWindow() {
  POINT p;
  return GetCursorPos(&p) && ScreenPointOverWindow(p);
}

LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Root* root = Root::Get();
  WindowProcState& s = State();
  switch (message) {
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED) {
        if (root->GetSettings().windowMode != GraphicsSettings::FULL_SCREEN) root->SetMinimised(true);
      } else if (wParam == SIZE_RESTORED) {
        root->SetMinimised(false);
        if (s.maximised) OnExitSizeMove(window);
      } else if (wParam == SIZE_MAXIMIZED) {
        root->SetMinimised(false);
        s.maximised = true;
        OnExitSizeMove(window);
      }
      return DefWindowProc(window, message, wParam, lParam);
    case WM_EXITSIZEMOVE:
      OnExitSizeMove(window);
      return DefWindowProc(window, message, wParam, lParam);
    case WM_ACTIVATE: {
      bool activated = HIWORD(wParam) == 0 && LOWORD(wParam) != WA_INACTIVE;
      root->OnAppEvent(Root::APP_ACTIVATE, activated ? 1 : 0, 0);
      return 0;
    }
    case WM_PAINT:
      // Keeps the picture alive while the game is paused in the background.
      if (!root->IsActive()) root->DynGroupHelper<Object>::Update(0.0f);
      return DefWindowProc(window, message, wParam, lParam);
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    case WM_DESTROY:
      // The program clears the handle before it destroys the window itself; a window that still
      // has it was taken away from outside, and the program ends as after the quit message.
      if (window == GetAppWindow()) {
        if (DisplayConnectionLost())
          Log(LOG_WARNING, "WM_DESTROY received (the display connection ended)");
        else
          Log(LOG_WARNING, "WM_DESTROY received");
        ForgetAppWindow();
      }
      return DefWindowProc(window, message, wParam, lParam);
    case WM_QUERYENDSESSION:
      Log(LOG_WARNING, "WM_QUERYENDSESSION reveived");
      DestroyAppWindow();
      return 0;
    case WM_ENDSESSION:
      Log(LOG_WARNING, "WM_ENDSESSION reveived (%d, %d)", static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case WM_SETCURSOR:
      if (s.systemCursor) {
        SetCursor(LoadArrowCursor());
      } else if (LOWORD(static_cast<uintptr_t>(lParam)) == HTCLIENT && GetForegroundWindow() == window &&
                 IsCursorOverWindow()) {
        SetCursor(nullptr);
      } else {
        SetCursor(LoadArrowCursor());
      }
      return DefWindowProc(window, message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (!(lParam & KF_PREVIOUS_STATE)) PostWindowInput(Root::APP_KEY_DOWN, static_cast<int>(wParam), 0);
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      PostWindowInput(Root::APP_KEY_UP, static_cast<int>(wParam), 0);
      return 0;
    case WM_CHAR:
      OnChar(static_cast<uint16_t>(wParam));
      return DefWindowProc(window, message, wParam, lParam);
    case WM_SYSCOMMAND:
      // Alt alone or with a key never opens the system menu.
      if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
      return DefWindowProc(window, message, wParam, lParam);
    case WM_MOUSEMOVE:
      OnMouseMove(window);
      // Each position in turn: a button's edge among the moves is seen where it happened.
      PointerAt(lParam);
      return DefWindowProc(window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
      ButtonDown(window, 1, lParam);
      return 0;
    case WM_RBUTTONDOWN:
      ButtonDown(window, 2, lParam);
      return 0;
    case WM_MBUTTONDOWN:
      ButtonDown(window, 4, lParam);
      return 0;
    case WM_XBUTTONDOWN:
      ButtonDown(window, GET_XBUTTON_WPARAM(wParam) == XBUTTON1 ? 5 : 6, lParam);
      return 1;
    case WM_LBUTTONUP:
      ButtonUp(window, 1, lParam);
      return 0;
    case WM_RBUTTONUP:
      ButtonUp(window, 2, lParam);
      return 0;
    case WM_MBUTTONUP:
      ButtonUp(window, 4, lParam);
      return 0;
    case WM_XBUTTONUP:
      ButtonUp(window, GET_XBUTTON_WPARAM(wParam) == XBUTTON1 ? 5 : 6, lParam);
      return 1;
    case WM_MOUSEWHEEL:
      if (IsCursorOverWindow())
        PostWindowInput(Root::APP_WHEEL, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? 1 : -1, 0);
      return 0;
    case WM_MOUSELEAVE:
      s.tracking = 0;
      root->OnAppEvent(Root::APP_CURSOR_OVER_WINDOW, 0, 0);
      return 0;
    case WM_DROPFILES:
      OnDropFiles(wParam);
      return DefWindowProc(window, message, wParam, lParam);
    case WM_POINTERDOWN:
    case WM_POINTERUPDATE:
    case WM_POINTERUP:
      OnPointer(window, message, wParam, lParam);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace Vyr
