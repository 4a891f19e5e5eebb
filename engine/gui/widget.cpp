/*
 * Answers whether the mouse or a touch hits a rectangle and whether such input counts at all. The
 * helpers look up the Root singleton on each call and keep nothing between calls, so they can be
 * used before a root exists: the mouse test is then false and the touch source null. The touch
 * helpers go through RootTouchSource, which in turn uses RootInput.
 */
#include "engine/gui/widget.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <vector>

#include "engine/app/touch_input_source.h"
#include "engine/core/main_thread.h"
#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/storage/root.h"

namespace Vyr {

using namespace WidgetShared;

namespace WidgetShared {

InputState* RootInput() {
  Root* root = Root::Instance();
  return root ? &root->GetInputState() : nullptr;
}

}  // namespace WidgetShared

// These constants are all zero, so only their addresses can tell one event kind from another.
const char GUIEventActivated = 0;
const char GUIEventRightClicked = 0;
const char GUIEventSelectionChanged = 0;
const char GUIEventTextChanged = 0;
const char GUIEventTextLimitReached = 0;
const char GUIEventTooltipRequest = 0;
const char GUIEventFrameSwapped = 0;

WeakRef FocusedWidget;

bool GUIRect::ContainsTouch(const TouchRecord& touch) const {
  // The state is tested first, so coordinates left in an inactive record can't count as a hit.
  return touch.state != TOUCH_NONE && Contains(static_cast<float>(touch.x), static_cast<float>(touch.y));
}

bool IsMouseInRect(const GUIRect& rect) {
  Root* root = Root::Instance();
  if (!root) return false;
  const InputState& input = root->GetInputState();
  // The pad's pointer lies on the screen whatever the system pointer does: a windowed game played by
  // the pad alone, its mouse left beside the window, would otherwise take no press at all.
  if (input.blocked || (!root->IsCursorOverWindow() && !input.padMode)) return false;
  return rect.Contains(static_cast<float>(input.cursorX), static_cast<float>(input.cursorY));
}

VyrTouchInputSource* RootTouchSource() {
  InputState* input = RootInput();
  return input ? Cast<VyrTouchInputSource>(input->GetTouchSource()) : nullptr;
}

bool TouchFiltersMouse(bool value) {
  VyrTouchInputSource* touch = RootTouchSource();
  // Without a touch source the value passes unchanged. With one, true survives only while
  // mouseEmulation is on, and false stays false.
  return touch ? touch->mouseEmulation && value : value;
}

bool HasTouchGesture(int kind) {
  VyrTouchInputSource* touch = RootTouchSource();
  return touch && touch->GetGesture().kind == kind;
}

}  // namespace Vyr
