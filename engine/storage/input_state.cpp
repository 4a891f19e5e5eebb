#include "engine/storage/input_state.h"

namespace Vyr {

void InputState::Reset() {
  for (VyrController* c : controllers)
    for (uint8_t& b : c->buttons) b = 0;
  controllers.clear();
  activePad = nullptr;
  touchSource.Reset();
  for (uint8_t& k : keys) k = 0;
  cursorX = cursorY = previousCursorX = previousCursorY = 0;
  wheel = 0;
  blocked = 0;
  padMode = 0;
  cursorUsers = 0;
  touchLookupTimer = 1.0f;
  padCursorSpeed = 800.0f;
  autoUnblock = 1;
}

void InputState::Update(float) {
  for (uint8_t& k : keys) k &= KEY_HELD;
  if (autoUnblock) blocked = 0;
  wheel = 0;
  for (VyrController* c : controllers)
    for (uint8_t& b : c->buttons) b &= KEY_HELD;
}

void InputState::ReleaseHeldKeys() {
  for (uint8_t& k : keys)
    if (k & KEY_HELD) k = KEY_RELEASED;
}

VYR_IMPLEMENT_CLASS(VyrController, "VyrController", [](const char*) -> Object* { return new VyrController("Unnamed object"); },
                    []() -> RefObj* { return new VyrController("Unnamed object"); }, nullptr, nullptr,
                    VYR_BASE(VyrController, RefObj))
VYR_IMPLEMENT_CLASS(VyrInputSource, "VyrInputSource", &NamedFactoryOf<VyrInputSource>,
                    &DefaultFactoryOf<VyrInputSource>, nullptr, nullptr, VYR_BASE(VyrInputSource, Object))

}  // namespace Vyr
