#include "engine/app/mouse_position.h"

#include "engine/app/app_window.h"
#include "engine/storage/root.h"
#include "platform/win32/window.h"

namespace Vyr {

Root* UpdateMousePosition() {
  Root* root = Root::Get();
  Win32::HWND window = GetAppWindow();
  Win32::POINT p;
  if (!window || !Win32::GetCursorPos(&p) || !Win32::ScreenToClient(window, &p)) return root;
  Win32::RECT display = GetDisplayRect();
  int32_t width = display.right - display.left;
  int32_t height = display.bottom - display.top;
  // No display area yet (no window size): there is no design position to give.
  if (width <= 0 || height <= 0) return root;
  const GraphicsSettings& settings = root->GetSettings();
  int32_t x = (p.x - display.left) * settings.DesignWidth() / width;
  int32_t y = (p.y - display.top) * settings.DesignHeight() / height;
  root->OnAppEvent(Root::APP_MOUSE_MOVE, x, y);
  return root;
}

}  // namespace Vyr
