#pragma once
// Small helpers that make a screen's widgets follow the controller.
#include <initializer_list>
#include <optional>

#include "engine/core/geometry.h"
#include "engine/core/object.h"

namespace Vyr {
class GUIWidget;
class VyrController;
}  // namespace Vyr

// The left stick's weaker axis as a direction (0 none, 1 left, 2 up, 3 right, 4 down): none while both
// axes are below half a deflection, else vertical only when the horizontal axis is the larger one. A
// push along one axis thus names a side of the other, a zero component counting as right or down;
// it tells which way a mostly vertical push leans. The stronger axis is GetStickDpadDirection's.
int GetStickSecondaryDirection(const Vyr::VyrController& controller);

namespace DskGamepadHelpers {

// The first child of `parent` (any group) of class T; null without a parent or such a child.
template <class T>
T* FindChildOf(Vyr::Object* parent) {
  return parent ? Vyr::Cast<T>(parent->FindObject(nullptr, T::StaticClass())) : nullptr;
}

// Swaps a string-table label to its "_pad" variant while the gamepad is the active input (or as
// `gamepad` says) and back once it is not; a label without a "_pad" entry in the string table, or one
// that is not a string-table id, stays as it is. Safe to call every frame.
void UpdatePadLabel(Vyr::GUIWidget* widget, std::optional<bool> gamepad = std::nullopt);
// A button's controller glyph follows the active input: the buttons draw their glyph as part of their
// string-table label, whose "_pad" variant names the pad button, so the swap is UpdatePadLabel's.
inline void UpdatePadSprite(Vyr::GUIWidget* widget) { UpdatePadLabel(widget); }

// True when the active controller pressed one of `buttons` this frame (even when a click took this
// frame's input elsewhere) and the widget is enabled; the widget is then shown pressed and the caller acts.
bool PressWidgetOnKeys(Vyr::GUIWidget* widget, std::initializer_list<int> buttons);
// The keyboard's press of a button that has no key of its own: true when one of the virtual `keys`
// went down this frame, input is not blocked and the widget is enabled; the widget is then
// shown pressed, the frame's input is marked consumed (one key press, one action) and the caller acts.
bool PressWidgetOnKeyboard(Vyr::GUIWidget* widget, std::initializer_list<int> keys);
// Shows the widget pressed for a moment and lets the drawer answer as for a click (its sound); the
// widget's own handlers are not involved.
void PressWidget(Vyr::GUIWidget* widget);

// The same glow around a focused sprite, drawn 5% larger; the sprite's size and the constant colour
// are restored afterwards.
void DrawSpriteOutline(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);

// A white glow around the button that has the gamepad focus: the button drawn four times, 2 pixels
// off each way, with white added to its colours; the caller then draws it normally on top. Takes
// the arguments of the button's own render; the colour mode and constant colour are restored.
void DrawButtonOutline(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);

}  // namespace DskGamepadHelpers
