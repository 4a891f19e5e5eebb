#pragma once
// The thread's message queue. The system's events (SDL) become the window messages a window
// procedure expects; programs and tests post their own in between.
#include <cstddef>

#include "platform/win32/win32_types.h"

namespace Win32 {

// Moves the system's pending events into the queue, then takes the first message that matches
// (`window` null: any; `first`..`last` both 0: any). False when none is pending.
bool PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT removeFlags);
bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues WM_QUIT in order with the other messages.
void PostQuitMessage(int exitCode);
// A key press of Backspace, Tab, Enter or Escape also queues its WM_CHAR.
bool TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
// Calls the window's procedure at once.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The default handling: WM_CLOSE destroys the window, WM_DROPFILES frees the drop; others do nothing.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// SIGTERM and SIGINT (logout, shutdown, kill, Ctrl+C) are this system's request to end the session:
// the next pump sends every window WM_QUERYENDSESSION, then WM_ENDSESSION. A second signal while
// the first still waits for a pump ends the process at once. Installed by the program's entry and
// whenever the video system starts.
void WatchSessionEnd();

// How long a window's size must stay unchanged before a size the user gave it is reported.
constexpr uint32_t kSizeSettleMilliseconds = 250;

// Number of queued messages (without reading the system's events).
size_t PendingMessageCount();
// Drops every queued message (test set-up).
void ClearMessageQueue();

}  // namespace Win32
