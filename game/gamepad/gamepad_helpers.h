#pragma once
// Small helpers that make a screen's widgets follow the controller.
#include <optional>

namespace Vyr {
class GUIWidget;
}  // namespace Vyr

namespace DskGamepadHelpers {

// Swaps a string-table label to its "_pad" variant while the gamepad is the active input (or as
// `gamepad` says) and back once it is not; a label without a "_pad" entry in the string table, or one
// that is not a string-table id, stays as it is. Safe to call every frame.
void UpdatePadLabel(Vyr::GUIWidget* widget, std::optional<bool> gamepad = std::nullopt);

}  // namespace DskGamepadHelpers
