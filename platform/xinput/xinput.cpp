/*
 * Answers pad reads and motor commands through one replaceable back end. The two public calls
 * refuse a null pointer first, then an index of 4 or more, and hand the rest to the installed back
 * end, or to the SDL one while none is installed. The feed keeps states and motor speeds in arrays
 * of its own, so a test that installs it reads back through the same calls what it set.
 */
#include "platform/xinput/xinput.h"

#include "platform/xinput/sdl_pads.h"

namespace XInput {

namespace {
class SdlBackend : public Backend {
 public:
  DWORD GetState(DWORD userIndex, XINPUT_STATE* state) override {
    // The source asks for the pads in index order once per frame; the first question re-reads SDL.
    if (userIndex == 0) SdlPads::Refresh();
    SdlPads::Reading r;
    if (!SdlPads::Read(static_cast<int>(userIndex), &r)) return ERROR_DEVICE_NOT_CONNECTED;
    // One counter serves all slots and rises on each successful read, even while the pad's
    // controls rest; a failed read leaves both it and `state` untouched.
    state->dwPacketNumber = ++packet_;
    state->Gamepad.wButtons = r.buttons;
    state->Gamepad.bLeftTrigger = r.leftTrigger;
    state->Gamepad.bRightTrigger = r.rightTrigger;
    state->Gamepad.sThumbLX = r.leftX;
    state->Gamepad.sThumbLY = r.leftY;
    state->Gamepad.sThumbRX = r.rightX;
    state->Gamepad.sThumbRY = r.rightY;
    return ERROR_SUCCESS;
  }
  DWORD SetState(DWORD userIndex, const XINPUT_VIBRATION& vibration) override {
    return SdlPads::Rumble(static_cast<int>(userIndex), vibration.wLeftMotorSpeed, vibration.wRightMotorSpeed)
               ? ERROR_SUCCESS
               : ERROR_DEVICE_NOT_CONNECTED;
  }

 private:
  DWORD packet_ = 0;
};

SdlBackend& DefaultBackend() {
  static SdlBackend backend;
  return backend;
}

// Returns the pointer itself by reference, so SetBackend can assign through it and Active sees the
// change on its next call.
Backend*& Current() {
  static Backend* current = nullptr;
  return current;
}

Backend& Active() { return Current() ? *Current() : DefaultBackend(); }
}  // namespace

void SetBackend(Backend* backend) { Current() = backend; }

DWORD XInputGetState(DWORD userIndex, XINPUT_STATE* state) {
  if (!state) return ERROR_BAD_ARGUMENTS;
  if (userIndex >= XUSER_MAX_COUNT) return ERROR_DEVICE_NOT_CONNECTED;
  return Active().GetState(userIndex, state);
}

DWORD XInputSetState(DWORD userIndex, XINPUT_VIBRATION* vibration) {
  if (!vibration) return ERROR_BAD_ARGUMENTS;
  if (userIndex >= XUSER_MAX_COUNT) return ERROR_DEVICE_NOT_CONNECTED;
  return Active().SetState(userIndex, *vibration);
}

DWORD Feed::GetState(DWORD userIndex, XINPUT_STATE* state) {
  if (userIndex >= XUSER_MAX_COUNT || !connected_[userIndex]) return ERROR_DEVICE_NOT_CONNECTED;
  *state = state_[userIndex];
  return ERROR_SUCCESS;
}

DWORD Feed::SetState(DWORD userIndex, const XINPUT_VIBRATION& vibration) {
  if (userIndex >= XUSER_MAX_COUNT || !connected_[userIndex]) return ERROR_DEVICE_NOT_CONNECTED;
  vibration_[userIndex] = vibration;
  return ERROR_SUCCESS;
}

void Feed::Set(DWORD index, const XINPUT_GAMEPAD& gamepad) {
  if (index >= XUSER_MAX_COUNT) return;
  connected_[index] = true;
  // Disconnect keeps the number, so Set, Disconnect, Set gives packet 2, not 1.
  ++state_[index].dwPacketNumber;
  state_[index].Gamepad = gamepad;
}

void Feed::Disconnect(DWORD index) {
  if (index >= XUSER_MAX_COUNT) return;
  connected_[index] = false;
}

}  // namespace XInput
