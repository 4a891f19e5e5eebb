#pragma once
// State shared by the window and message parts of the layer (main thread only).
#include <string>
#include <vector>

#include "platform/win32/win32_types.h"

namespace Win32 {

struct WindowRecord {
  SDL_Window* sdl = nullptr;
  uint32_t sdlId = 0;
  WNDPROC procedure = nullptr;
  std::string className;
  uint32_t style = 0;
  // The client size last asked for through the layer: the system's report of that size is the
  // echo of our own request, not the user resizing the window.
  int expectedWidth = 0;
  int expectedHeight = 0;
  bool acceptFiles = false;
  bool trackLeave = false;
  bool pointerInside = false;
  bool fullscreen = false;
  bool hasBlackFill = false;
  RECT blackFill;
  // A size the user gives the window is reported once it settles (no change for a moment): the
  // system reports every size a drag passes through, and each report costs a re-initialisation.
  bool sizeSettling = false;
  uint32_t lastSizeChange = 0;
  // The X window behind the SDL window (0 on other video drivers), and whether another client or
  // the end of the display took it away.
  unsigned long xWindow = 0;
  bool lost = false;
};

namespace detail {
const std::vector<HWND>& LiveWindows();
// The pointer was seen at client position (x, y) of `window`.
void NotePointer(HWND window, int x, int y);
void NotePointerInside(HWND window, bool inside);
void NoteActivation(HWND window, bool active);
// Drops the queued messages of a window that is going away.
void RemoveMessagesFor(HWND window);
// Notes the X window behind a new window and watches its display for errors and for its end.
void WatchDisplayOf(HWND window);
// Whether the window's X window or its whole display is gone.
bool IsLost(HWND window);
}  // namespace detail

}  // namespace Win32
