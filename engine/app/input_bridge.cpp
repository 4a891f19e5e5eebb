// Connects the root's input record to the input pieces of this layer, which sit above it: whether
// the touch source holds an active touch, and the once-per-frame pointer read of the application.
#include "engine/app/input_bridge.h"

#include "engine/app/app_hooks.h"
#include "engine/app/mouse_position.h"
#include "engine/app/touch_input_source.h"
#include "engine/storage/input_state.h"
#include "engine/storage/platform_hooks.h"

namespace Vyr {

namespace {

bool TouchIsActive(Object* source) {
  auto* touch = Cast<VyrTouchInputSource>(source);
  return touch && touch->GetTouchPosition().state != TOUCH_NONE;
}

void ReadPointer() { UpdateMousePosition(); }

const bool kInstalled [[maybe_unused]] = [] {
  InputState::SetTouchActiveQuery(&TouchIsActive);
  return true;
}();

}  // namespace

void BindInputEdges() { GetAppGuiHooks().UpdateMousePosition = &ReadPointer; }

}  // namespace Vyr
