#pragma once
// The window procedure: window messages become changes of the root's input state and of the
// application's state.
#include "platform/win32/win32_types.h"

namespace Vyr {

// The kind tag of the files-dropped event; receivers read the names from the root's dropped-files list.
extern const char EventFilesDropped;

Win32::LRESULT WindowProc(Win32::HWND window, Win32::UINT message, Win32::WPARAM wParam, Win32::LPARAM lParam);

// A key, button, pointer or wheel event of the window (a root event kind) for the root, in the order
// the frames can take it: what the current frame cannot take without hiding another edge waits.
void PostWindowInput(int kind, int value, int value2);

// Whether the pointer is over the application window (and, in full-window mode with proportional
// scaling, inside the display rectangle).
bool IsCursorOverWindow();

// While set (the default) the window shows the arrow; the launcher clears it and draws its own.
void SetSystemCursor(bool show);
bool GetSystemCursor();

// The procedure's own state, for tests.
struct WindowProcState {
  int32_t captureCount = 0;
  // The buttons whose press was taken over the window, a bit a button code, until their release.
  uint8_t pressesTaken = 0;
  int32_t tracking = 0;
  bool maximised = false;
  uint16_t pendingHighSurrogate = 0;
  bool systemCursor = true;
};
WindowProcState& GetWindowProcState();

}  // namespace Vyr
