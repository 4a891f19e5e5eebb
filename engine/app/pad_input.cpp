#include "engine/app/pad_input.h"

#include <algorithm>

#include "engine/storage/root.h"

namespace Vyr::PadInput {

bool EmulatesMouse(const InputState& input, const VyrController* pad) {
  return pad && input.activePad == pad && input.cursorUsers > 0 && input.padMode;
}

namespace {
int DoubleClickIndex(int code) { return code == kLeftMouse ? InputState::kLeftDoubleClick : InputState::kRightDoubleClick; }
}  // namespace

void PressMouseButton(Root& root, int code) {
  InputState& input = root.GetInputState();
  if (input.keys[code] & KEY_HELD) return;
  Press(input.keys[code]);
  float& timer = root.doubleClickTimer[code == kLeftMouse ? 0 : 1];
  if (timer > 0) {
    Press(input.keys[DoubleClickIndex(code)]);
    timer = 0;
  } else {
    timer = kDoubleClickTime;
  }
}

void ReleaseMouseButton(Root& root, int code) {
  InputState& input = root.GetInputState();
  if (input.keys[code] & KEY_HELD) Release(input.keys[code]);
  uint8_t& doubleClick = input.keys[DoubleClickIndex(code)];
  if (doubleClick & KEY_HELD) Release(doubleClick);
}

void DetachControllers(VyrController* const* begin, VyrController* const* end) {
  Root* root = Root::Instance();
  if (!root) return;
  InputState& input = root->GetInputState();
  std::erase_if(input.controllers, [&](VyrController* c) { return std::find(begin, end, c) != end; });
  if (std::find(begin, end, input.activePad) != end) input.activePad = nullptr;
}

}  // namespace Vyr::PadInput
