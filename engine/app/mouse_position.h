#pragma once
// Reads the pointer once per frame into the input state, in design coordinates.
#include <cstdint>

#include "platform/win32/win32_types.h"

namespace Vyr {

class Root;

Root* UpdateMousePosition();
// The design-area position of a point of the window's client area; false while there is no display
// area (no window size yet).
bool ClientToDesign(const Win32::POINT& client, int32_t& x, int32_t& y);

}  // namespace Vyr
