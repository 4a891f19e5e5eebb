#pragma once
// What every widget shares beside its base class: the widget rectangle, the pointer and touch helpers
// and the input record of the root.
#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "engine/gui/events.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/storage/input_state.h"

namespace Vyr {

class VyrTouchInputSource;
struct TouchRecord;

// A rectangle in screen pixels; its edges count as inside.
struct GUIRect {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(float x, float y) const { return left <= x && x <= right && top <= y && y <= bottom; }
  // The touch is active and its point lies inside.
  bool ContainsTouch(const TouchRecord& touch) const;
  bool operator==(const GUIRect&) const = default;
  operator ClipRect() const { return {left, top, right, bottom}; }
};

// The root's input is not blocked, the cursor is over the window and inside the rectangle.
bool IsMouseInRect(const GUIRect& rect);
// The touch source of the root's input, or null.
VyrTouchInputSource* RootTouchSource();
// Mouse input counts unless the player uses touch without mouse emulation.
bool TouchFiltersMouse(bool value);
// A touch source exists and its current gesture is of that kind.
bool HasTouchGesture(int kind);

// The one widget with the keyboard focus; a destroyed widget drops out by itself.
extern WeakRef FocusedWidget;

namespace WidgetShared {

InputState* RootInput();

}  // namespace WidgetShared

}  // namespace Vyr
