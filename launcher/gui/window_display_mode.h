#pragma once
// What the display-mode dialog and its confirmation window share: telling an open options window
// that the resolution or mode changed.

namespace Vyr {
class Object;
}  // namespace Vyr

namespace OrvWindowDisplayModeShared {

// Hands the options window, when one is open, that the resolution or mode changed.
void TellOptions(Vyr::Object* sender);

}  // namespace OrvWindowDisplayModeShared
