/*
 * Turns XInput pad states into buttons, sticks and triggers for the root's input state. Attach
 * numbers the pads and registers pointers to them; it has to run before Poll, since until then
 * every padIndex is 0. Poll reads the pads in turn, updates their buttons, emulates mouse buttons
 * where PadInput allows it and scales the analogue values. A pad with input becomes the active
 * one.
 */
#include "engine/app/x_input_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/app/pad_input.h"
#include "engine/app/xbox_controller.h"
#include "engine/storage/root.h"
#include "platform/xinput/xinput.h"

namespace Vyr {

namespace {
// Ties an XInput bit to an index in the pad's buttons. A mouse code is also a bit number in the
// uint8_t heldMouse_, so it has to stay below 8.
struct ButtonMap {
  uint16_t bit;
  int button;
  int mouse;  // emulated mouse button, 0 for none
};
const ButtonMap kButtons[] = {
    {XInput::XINPUT_GAMEPAD_A, 2, PadInput::kLeftMouse},
    {XInput::XINPUT_GAMEPAD_B, 3, 0},
    {XInput::XINPUT_GAMEPAD_X, 0, 0},
    {XInput::XINPUT_GAMEPAD_Y, 1, PadInput::kRightMouse},
    {XInput::XINPUT_GAMEPAD_DPAD_UP, 10, 0},
    {XInput::XINPUT_GAMEPAD_DPAD_DOWN, 11, 0},
    {XInput::XINPUT_GAMEPAD_DPAD_LEFT, 8, 0},
    {XInput::XINPUT_GAMEPAD_DPAD_RIGHT, 9, 0},
    {XInput::XINPUT_GAMEPAD_START, 12, 0},
    {XInput::XINPUT_GAMEPAD_BACK, 13, 0},
    {XInput::XINPUT_GAMEPAD_LEFT_SHOULDER, 7, 0},
    {XInput::XINPUT_GAMEPAD_RIGHT_SHOULDER, 6, 0},
    {XInput::XINPUT_GAMEPAD_LEFT_THUMB, 15, 0},
    {XInput::XINPUT_GAMEPAD_RIGHT_THUMB, 14, 0},
};
constexpr int kLeftTriggerButton = 4;
constexpr int kRightTriggerButton = 5;

// A raw stick as a vector of length 0..1: the dead zone reads 0, full deflection 1.
void StickValue(int16_t rawX, int16_t rawY, float deadZone, float range, float& x, float& y) {
  float fx = rawX, fy = rawY;
  float m = std::sqrt(fx * fx + fy * fy);
  // Subtracting the dead zone lets the value grow from 0 at its edge instead of jumping: on the
  // left stick, 20308 along one axis gives (20308 - 7849) / 24918 = 0.5. The cap at 32767 holds
  // diagonals, whose raw length can reach about 46340, to strength 1.
  float strength = m > deadZone ? (std::min(m, 32767.0f) - deadZone) / range : 0.0f;
  if (m == 0 || strength == 0) {
    x = y = 0;
    return;
  }
  x = fx / m * strength;
  y = fy / m * strength;
}

float TriggerValue(uint8_t raw) {
  // A raw 30 still gives 0, so the lowest reading that counts as pressed is 31; 255 gives 225 /
  // 225 = 1.
  return raw >= XInputSource::kTriggerThreshold ? (raw - XInputSource::kTriggerThreshold) / XInputSource::kTriggerRange
                                                : 0.0f;
}

// Normally presses only when the value leaves 0; while input is blocked or the cursor has users,
// it presses again on each poll with the trigger down.
void UpdateTriggerButton(InputState& input, uint8_t& button, float value, float previous) {
  if ((button & KEY_HELD) && value == 0) {
    PadInput::Release(button);
  } else if (value != 0 && (input.blocked || input.cursorUsers != 0 || previous == 0)) {
    PadInput::Press(button);
  }
}
}  // namespace

VYR_CLASS(XInputSource, VyrInputSource)

XInputSource::XInputSource(std::string name) : VyrInputSource(std::move(name)) {}

XInputSource::~XInputSource() {
  VyrController* pads[kControllerCount];
  for (int i = 0; i < kControllerCount; ++i) pads[i] = &controllers_[i];
  PadInput::DetachControllers(pads, pads + kControllerCount);
}

void XInputSource::Attach() {
  InputState& input = Root::Get()->GetInputState();
  for (int i = 0; i < kControllerCount; ++i) {
    controllers_[i].padIndex = static_cast<uint32_t>(i);
    input.controllers.push_back(&controllers_[i]);
  }
}

bool XInputSource::Poll() {
  Root& root = *Root::Get();
  InputState& input = root.GetInputState();
  bool anyActivity = false;
  bool anyConnected = false;
  for (XboxController& pad : controllers_) {
    XInput::XINPUT_STATE state;
    if (XInput::XInputGetState(pad.padIndex, &state) != XInput::ERROR_SUCCESS) {
      pad.connected = 0;
      continue;
    }
    anyConnected = true;
    if (!input.activePad) input.activePad = &pad;
    pad.connected = 1;
    bool hadInput = false;
    const XInput::XINPUT_GAMEPAD& g = state.Gamepad;

    uint8_t& heldMouse = heldMouse_[pad.padIndex];
    for (const ButtonMap& map : kButtons) {
      uint8_t& button = pad.buttons[map.button];
      const uint8_t mouseBit = map.mouse ? uint8_t(1u << map.mouse) : 0;
      if (g.wButtons & map.bit) {
        // The held test must come before Press, so that the mouse button goes down once per press
        // and not on each poll.
        if (map.mouse && !(button & KEY_HELD) && PadInput::EmulatesMouse(input, &pad)) {
          PadInput::PressMouseButton(root, map.mouse);
          heldMouse |= mouseBit;
        }
        PadInput::Press(button);
        input.padMode = 1;
        hadInput = true;
        continue;
      }
      if (button & KEY_HELD) PadInput::Release(button);
      // Also reached on polls after the pad button went up, which gives a release delayed by a
      // block another try.
      if (!(heldMouse & mouseBit)) continue;
      // The mouse button this pad pressed goes up once input is not blocked, even if the pointer screen
      // has closed since: a release held back by a block is kept, as a block may wait for it.
      if (!(input.keys[map.mouse] & KEY_HELD)) {
        // The mouse button is already up, so only the bit is cleared and no second release is
        // sent.
        heldMouse &= uint8_t(~mouseBit);
      } else if (!input.blocked) {
        PadInput::ReleaseMouseButton(root, map.mouse);
        heldMouse &= uint8_t(~mouseBit);
      }
    }

    StickValue(g.sThumbLX, g.sThumbLY, kLeftDeadZone, kLeftRange, pad.leftStickX, pad.leftStickY);
    if (pad.leftStickX != 0 || pad.leftStickY != 0) {
      input.padMode = 1;
      hadInput = true;
    }
    StickValue(g.sThumbRX, g.sThumbRY, kRightDeadZone, kRightRange, pad.rightStickX, pad.rightStickY);
    if (pad.rightStickX != 0 || pad.rightStickY != 0) {
      input.padMode = 1;
      hadInput = true;
    }

    float left = TriggerValue(g.bLeftTrigger);
    float right = TriggerValue(g.bRightTrigger);
    UpdateTriggerButton(input, pad.buttons[kLeftTriggerButton], left, pad.leftTrigger);
    UpdateTriggerButton(input, pad.buttons[kRightTriggerButton], right, pad.rightTrigger);
    // Stored after both button updates, which compare against the previous poll's values.
    pad.leftTrigger = left;
    pad.rightTrigger = right;

    if (left > 0 || right > 0 || hadInput) {
      input.padMode = 1;
      input.activePad = &pad;
      anyActivity = true;
    }
  }
  activity_ = anyActivity ? 1 : 0;
  return anyConnected;
}

}  // namespace Vyr
