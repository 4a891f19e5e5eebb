#pragma once
// Key-state edges and the pad-as-mouse rule shared by the pad sources.
#include <cstdint>

#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"

namespace Vyr {

class Root;
class VyrController;

namespace PadInput {

constexpr int kLeftMouse = 1;
constexpr int kRightMouse = 2;

// A press sets held and pressed unless already held; a release clears held and sets released.
inline void Press(uint8_t& state) {
  if (!(state & KEY_HELD)) state |= KEY_HELD | KEY_PRESSED;
}
inline void Release(uint8_t& state) { state = static_cast<uint8_t>((state & ~KEY_HELD) | KEY_RELEASED); }

// Whether `pad` drives the cursor: it is the active pad, a pointer screen is open and pad mode is on.
bool EmulatesMouse(const InputState& input, const VyrController* pad);

// Presses mouse button `code` (1 or 2) in the key table with the double-click rule, unless held.
void PressMouseButton(Root& root, int code);
// Releases mouse button `code` and its double-click state when held.
void ReleaseMouseButton(Root& root, int code);

// Takes the controllers of `begin`..`end` out of the input state's lists, for a source that dies
// before the root.
void DetachControllers(VyrController* const* begin, VyrController* const* end);

}  // namespace PadInput
}  // namespace Vyr
