/*
 * Drives a pad's two motors through XInput, addressed by the padIndex its owner assigned.
 */
#include "engine/app/xbox_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/app/pad_input.h"
#include "engine/storage/root.h"
#include "platform/xinput/xinput.h"

namespace Vyr {

VYR_IMPLEMENT_CLASS(XboxController, "XboxController", [](const char*) -> Object* { return new XboxController(); },
                    []() -> RefObj* { return new XboxController(); }, nullptr, nullptr,
                    VYR_BASE(XboxController, VyrController))

void XboxController::Rumble(float left, float right) {
  XInput::XINPUT_VIBRATION vibration;
  // Without the clamp, strengths outside 0 to 1 would not fit the 16-bit speed; the cast
  // truncates, so 0.5 becomes 32767.
  vibration.wLeftMotorSpeed = static_cast<uint16_t>(std::clamp(left, 0.0f, 1.0f) * 65535);
  vibration.wRightMotorSpeed = static_cast<uint16_t>(std::clamp(right, 0.0f, 1.0f) * 65535);
  XInput::XInputSetState(padIndex, &vibration);
}

}  // namespace Vyr
