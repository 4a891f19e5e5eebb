#include "engine/render/window_bridge.h"

#include "engine/app/app_window.h"
#include "engine/render/graphics_state.h"
#include "platform/d3d9/d3d9.h"
#include "platform/win32/window.h"

namespace DX8 {

namespace {
// The GL context attributes must be set before the window that will hold the context is made.
void BeforeWindowIsCreated() { d3d9::PrepareWindowAttributes(); }

// The window code converts cursor positions through the rectangle the device shows the design
// area in.
bool DisplayRectOfDevice(Win32::RECT& rect) {
  const IntRect& shown = GraphicsState.displayRect;
  if (shown.right <= shown.left || shown.bottom <= shown.top) return false;
  rect.left = shown.left;
  rect.top = shown.top;
  rect.right = shown.right;
  rect.bottom = shown.bottom;
  return true;
}

const bool kInstalled [[maybe_unused]] =
    (Win32::SetBeforeCreateWindowHook(&BeforeWindowIsCreated), Vyr::SetDisplayRectSource(&DisplayRectOfDevice), true);
}  // namespace

void AttachAppWindow() {
  if (SDL_Window* window = Win32::GetSdlWindow(Vyr::GetAppWindow())) d3d9::SetMainWindow(window);
}

}  // namespace DX8
