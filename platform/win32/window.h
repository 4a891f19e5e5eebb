#pragma once
// Windows, window classes, geometry, monitors and the mouse, on SDL2. Each window is an SDL
// window created for OpenGL, so the graphics device can render into it.
#include <string>

#include "platform/win32/win32_types.h"

namespace Win32 {

struct WindowClass {
  std::string name;
  WNDPROC procedure = nullptr;
};

// Registers a class; false when one of that name exists or the description is incomplete.
bool RegisterClass(const WindowClass& windowClass);
bool IsClassRegistered(const std::string& name);
// Forgets a class; windows of it must be gone.
bool UnregisterClass(const std::string& name);

// Creates a window of a registered class. The size is the client size (the desktop draws any
// frame outside it). A visible window becomes the foreground window and is sent WM_ACTIVATE.
// Null when the class is unknown or the video system fails.
HWND CreateWindow(const std::string& className, const std::string& titleUtf8, uint32_t style, int x, int y,
                  int width, int height);
// Sends WM_DESTROY, drops the window's pending messages and closes it.
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);

uint32_t GetWindowStyle(HWND window);
// Applies the frame (caption, sizing border), the visibility and, for a popup, exclusive full screen.
bool SetWindowStyle(HWND window, uint32_t style);
bool SetWindowText(HWND window, const std::string& titleUtf8);
std::string GetWindowText(HWND window);

bool GetClientRect(HWND window, RECT* rect);
// The window's rectangle in screen coordinates.
bool GetWindowRect(HWND window, RECT* rect);
bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// The outer rectangle of a client rectangle; window sizes here are client sizes, so it is unchanged.
bool AdjustWindowRect(RECT* rect, uint32_t style, bool hasMenu);
bool IsIconic(HWND window);

int GetSystemMetrics(int index);
HMONITOR MonitorFromWindow(HWND window, uint32_t flags);
HMONITOR MonitorFromRect(const RECT& rect, uint32_t flags);
bool GetMonitorInfo(HMONITOR monitor, MONITORINFO* info);

// The foreground window: the one that was last activated and not deactivated since.
HWND GetForegroundWindow();

// The pointer in screen coordinates, as last reported by the system or set.
bool GetCursorPos(POINT* point);
bool SetCursorPos(int x, int y);
bool ScreenToClient(HWND window, POINT* point);
bool ClientToScreen(HWND window, POINT* point);
// The window whose client area holds the point while the pointer is over it, else null.
HWND WindowFromPoint(POINT point);

HCURSOR LoadArrowCursor();
// Shows the arrow, or hides the pointer for null; returns the previous cursor.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

HWND SetCapture(HWND window);
bool ReleaseCapture();
HWND GetCapture();
// Keeps the pointer inside a screen rectangle; null releases it.
bool ClipCursor(const RECT* rect);
// The current clip rectangle; false when the pointer is free.
bool GetClipCursor(RECT* rect);

// Asks for one WM_MOUSELEAVE when the pointer leaves the window.
bool TrackMouseEvent(HWND window, uint32_t flags);
void DragAcceptFiles(HWND window, bool accept);

// Painting before the graphics device draws: the layer only remembers the last black fill (the
// device's first frame covers the client area).
void FillWindowBlack(HWND window, const RECT& rect);
bool GetLastBlackFill(HWND window, RECT* rect);

// The SDL window behind a handle, for the graphics device.
SDL_Window* GetSdlWindow(HWND window);
HWND WindowFromSdlId(uint32_t id);
// Called after the video system starts and right before each SDL window is created (the graphics
// device sets its context attributes there).
void SetBeforeCreateWindowHook(void (*hook)());
// Starts the video system once; false when it cannot start. From then on SIGTERM and SIGINT are
// the session-end request (see WatchSessionEnd).
bool EnsureVideo();
// Whether the connection to the display ended (the X server went away). Its windows are destroyed
// by the next pump of the message queue.
bool DisplayConnectionLost();

}  // namespace Win32
