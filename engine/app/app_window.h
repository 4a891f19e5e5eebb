#pragma once
// The application window: its creation and re-initialisation from the display settings (the
// window hooks of the platform hook table), the quit request, clipboard text and screen metrics.
#include <cstdint>
#include <string>

#include "engine/storage/graphics_settings.h"
#include "platform/win32/win32_types.h"

namespace Vyr {

constexpr const char* kWindowClassName = "VYR Framework WND Class";

// Cached screen measures; -1 until read.
struct ScreenMetrics {
  int32_t screenWidth = -1;
  int32_t screenHeight = -1;
  int32_t workAreaWidth = -1;
  int32_t workAreaHeight = -1;
  int32_t captionHeight = -1;
  int32_t currentScreenWidth = -1;
  int32_t currentScreenHeight = -1;
};
ScreenMetrics& GetScreenMetrics();

// The window handle; null while there is no window.
Win32::HWND GetAppWindow();
// Destroys the window (when there is one) and clears the handle, which ends the frame loop.
void DestroyAppWindow();
// Clears the handle of a window that the system destroyed, which ends the frame loop as well.
void ForgetAppWindow();
// The monitor that holds the window, set at creation and after every move or size change.
Win32::HMONITOR GetAppMonitor();
void SetAppMonitor(Win32::HMONITOR monitor);

// The window style of a window mode (0 windowed, 1 full screen, 2 full window).
uint32_t WindowStyleFor(uint8_t windowMode, bool resizable);

bool CreateAppWindow(const GraphicsSettings& settings);
bool ReInitAppWindow(const GraphicsSettings& settings);
// Posts the quit message with exit code 0; always false.
bool PostQuit();
// Binds the root's window edges (create, re-init, quit) to the functions above.
void BindWindowEdges();
// Fills (0, 0, right, bottom) of the window black.
void PaintWindowBlack(Win32::HWND window, int32_t right, int32_t bottom);
// The clipboard's text without carriage returns; empty when there is none.
std::string GetClipboardText();

// The rectangle of the client area that shows the design area (the graphics device letterboxes it
// when scaling proportionally). Without a source, the whole client area.
using DisplayRectSource = bool (*)(Win32::RECT& rect);
void SetDisplayRectSource(DisplayRectSource source);
Win32::RECT GetDisplayRect();

}  // namespace Vyr
