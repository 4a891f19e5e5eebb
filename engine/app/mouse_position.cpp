#include "engine/app/mouse_position.h"

#include "engine/app/app_window.h"
#include "engine/app/window_proc.h"
#include "engine/storage/root.h"
#include "platform/win32/window.h"

namespace Vyr {

bool ClientToDesign(const Win32::POINT& client, int32_t& x, int32_t& y) {
  Win32::RECT display = GetDisplayRect();
  int32_t width = display.right - display.left;
  int32_t height = display.bottom - display.top;
  if (width <= 0 || height <= 0) return false;
  const GraphicsSettings& settings = Root::Get()->GetSettings();
  x = (client.x - display.left) * settings.DesignWidth() / width;
  y = (client.y - display.top) * settings.DesignHeight() / height;
  return true;
}

Root* UpdateMousePosition() {
  Root* root = Root::Get();
  Win32::HWND window = GetAppWindow();
  Win32::POINT p;
  if (!window || !Win32::GetCursorPos(&p) || !Win32::ScreenToClient(window, &p)) return root;
  int32_t x = 0, y = 0;
  // No display area yet (no window size): there is no design position to give.
  if (!ClientToDesign(p, x, y)) return root;
  // Behind the window's own events still waiting, so the pointer does not overtake them.
  PostWindowInput(Root::APP_MOUSE_MOVE, x, y);
  return root;
}

}  // namespace Vyr
