#pragma once
// Reads the pointer once per frame into the input state, in design coordinates.

namespace Vyr {

class Root;

Root* UpdateMousePosition();

}  // namespace Vyr
