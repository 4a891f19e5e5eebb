#pragma once
// The display settings the root passes to the window and graphics back ends.
#include <cstdint>
#include <string>

namespace Vyr {

// The display settings the root keeps and hands to the window and graphics back ends.
struct GraphicsSettings {
  enum WindowMode : uint8_t { WINDOWED = 0, FULL_SCREEN = 1, FULL_WINDOW = 2 };

  int32_t width = 0;
  int32_t height = 0;
  // 0 no cap, negative: the desktop's refresh rate, positive: a cap in Hz.
  int32_t refreshCap = 0;
  // Out of range or negative selects adapter 0.
  int32_t adapter = 0;
  // The window title (UTF-8).
  std::string windowTitle;
  uint8_t windowMode = WINDOWED;
  bool vsync = false;
  bool depthBuffer = false;
  // Keep the application's aspect ratio inside the screen (black bars).
  bool proportionalScaling = false;
  // Windowed mode only: a sizing border and a maximise box.
  bool resizable = false;
  // The layout resolution of 2D content; 0 means the same as width or height.
  int32_t designWidth = 0;
  int32_t designHeight = 0;

  int32_t DesignWidth() const { return designWidth ? designWidth : width; }
  int32_t DesignHeight() const { return designHeight ? designHeight : height; }
};

}  // namespace Vyr
