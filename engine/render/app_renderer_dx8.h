#pragma once
#include <cstdint>
#include <string>

namespace Vyr {

class Object;

// Text for the application's drawing adapter. Fonts sit above the renderer, so the font subsystem
// fills these at start-up.
struct AppFontHooks {
  Object* (*loadFont)(const std::string& name) = nullptr;
  void (*drawTextInRect)(Object* font, float left, float top, float right, float bottom, float z, uint32_t flags,
                         const std::string& text, uint32_t argb, float lineSpacing) = nullptr;
};
AppFontHooks& GetAppFontHooks();

}  // namespace Vyr
