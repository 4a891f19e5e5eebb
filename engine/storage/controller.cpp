/*
 * Answers button queries by combining the bits in `buttons` with the root's input state. Nothing
 * here writes that state, so each call reads it afresh. The single-button queries respect only the
 * block, while the any-button ones also need zero cursor users.
 */
#include "engine/storage/controller.h"

#include <algorithm>
#include <list>

#include "engine/storage/input_queue.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"

namespace Vyr {

namespace {
// Null when there is no root; the two helpers below then report unblocked input and no cursor
// users, so queries depend on the buttons alone.
const InputState* RootInput() {
  Root* root = Root::Instance();
  return root ? &root->GetInputState() : nullptr;
}

bool InputBlocked() {
  const InputState* input = RootInput();
  return input && input->blocked;
}

bool NoCursorUsers() {
  const InputState* input = RootInput();
  return !input || input->cursorUsers == 0;
}

bool AnyButton(const uint8_t (&buttons)[VyrController::BUTTON_COUNT], uint8_t bit) {
  return std::any_of(std::begin(buttons), std::end(buttons), [bit](uint8_t b) { return (b & bit) != 0; });
}
}  // namespace

VYR_IMPLEMENT_CLASS(VyrController, "VyrController", [](const char*) -> Object* { return new VyrController("Unnamed object"); },
                    []() -> RefObj* { return new VyrController("Unnamed object"); }, nullptr, nullptr,
                    VYR_BASE(VyrController, Object))

bool VyrController::IsPressed(int button) const {
  // The range test comes first because it guards the array index: -1 or 32 gives false without
  // reading `buttons`.
  return button >= 0 && button < BUTTON_COUNT && (buttons[button] & KEY_PRESSED) && !InputBlocked();
}

bool VyrController::IsDown(int button) const {
  return button >= 0 && button < BUTTON_COUNT && (buttons[button] & KEY_HELD) && !InputBlocked();
}

bool VyrController::IsAnyPressed() const {
  return AnyButton(buttons, KEY_PRESSED) && !InputBlocked() && NoCursorUsers();
}

bool VyrController::IsAnyDown() const { return AnyButton(buttons, KEY_HELD) && !InputBlocked() && NoCursorUsers(); }

}  // namespace Vyr
