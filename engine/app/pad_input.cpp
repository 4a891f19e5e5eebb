/*
 * Turns button changes into key-table edges plus a notice to the root, and removes controllers
 * from the input state.
 */
#include "engine/app/pad_input.h"

#include <algorithm>

#include "engine/storage/root.h"

namespace Vyr::PadInput {

bool EmulatesMouse(const InputState& input, const VyrController* pad) {
  return pad && input.activePad == pad && input.cursorUsers > 0 && input.padMode;
}

void PressMouseButton(Root& root, int code) {
  InputState& input = root.GetInputState();
  // A button already held returns before the root hears of a second press.
  if (input.keys[code] & KEY_HELD) return;
  Press(input.keys[code]);
  root.MouseButtonWentDown(code);
}

void ReleaseMouseButton(Root& root, int code) {
  InputState& input = root.GetInputState();
  // The root is told of the release even if the key was not held.
  if (input.keys[code] & KEY_HELD) Release(input.keys[code]);
  root.MouseButtonWentUp(code);
}

void DetachControllers(VyrController* const* begin, VyrController* const* end) {
  Root* root = Root::Instance();
  if (!root) return;
  InputState& input = root->GetInputState();
  std::erase_if(input.controllers, [&](VyrController* c) { return std::find(begin, end, c) != end; });
  // Otherwise the active pad would still point at a controller whose source is going away.
  if (std::find(begin, end, input.activePad) != end) input.activePad = nullptr;
}

}  // namespace Vyr::PadInput
