#pragma once
// The font hooks of the application's drawing adapter, and the start-up binding of its renderer edge
// to the graphics device.
#include <cstdint>
#include <string>

#include "engine/core/edges.h"

namespace Vyr {

class Object;

// Text for the application's drawing adapter. Fonts sit above the renderer, so the font subsystem
// binds these at start-up (BindFontEdges); without them the adapter loads no font and draws no text.
struct AppFontHooks {
  Hook<Object*(const std::string& name)> loadFont{"render: load font"};
  Hook<void(Object* font, float left, float top, float right, float bottom, float z, uint32_t flags,
               const std::string& text, uint32_t argb, float lineSpacing)>
      drawTextInRect{"render: draw text in rect"};
};
AppFontHooks& GetAppFontHooks();

// Binds the application's renderer edge to the graphics device's drawing adapter.
void BindAppRendererEdge();

}  // namespace Vyr
